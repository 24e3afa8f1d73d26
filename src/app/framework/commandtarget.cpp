// SPDX-License-Identifier: MIT
// Placeholder until the framework lands.
