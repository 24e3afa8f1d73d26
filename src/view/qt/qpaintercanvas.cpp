// SPDX-License-Identifier: MIT
// Placeholder until the QPainter canvas lands.
