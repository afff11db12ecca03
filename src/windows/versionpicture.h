#pragma once

class QPixmap;

// The start window's picture of the version number: "2.3" in silver lettering with a
// mirrored, fading reflection beneath it, on white; 130 x 114 pixels.
const QPixmap &VersionPicture();
