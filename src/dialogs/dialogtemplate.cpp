// SPDX-License-Identifier: MIT
// Placeholder until the dialog templates land.
