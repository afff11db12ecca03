#pragma once

class QIcon;

// The icon every window of the program carries: a closed book.
const QIcon &AppIcon();
