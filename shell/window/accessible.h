#pragma once

// Teaches Qt's accessibility how to present the trainer window's own
// widgets: the window as a frame with its caption, the status line as a
// status bar, the canvas of lines as nothing a screen reader stops at, and
// every control placed outside the client area as not showing (its buttons
// still pressable). Call once, before any window is built.
void Install_Trainer_Accessibility();
