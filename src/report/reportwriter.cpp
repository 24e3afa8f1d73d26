// SPDX-License-Identifier: MIT
// Placeholder until the report lands.
