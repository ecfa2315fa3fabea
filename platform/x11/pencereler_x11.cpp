// Placeholder replaced by the X11 window backend.
