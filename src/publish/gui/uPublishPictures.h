#pragma once

// The wizard's pictures, painted so that they follow the screen's pixel ratio.

#include <QPixmap>

QPixmap PhonePicture(int size);   // a phone showing a night-sky wallpaper (header)
QPixmap KeyPicture(int size);     // a key on a badge (keystore page)
QPixmap SuccessPicture(int size); // a green badge with a tick (result page)
QPixmap TipPicture(int size);     // a small blue "i" badge (tip icons)
