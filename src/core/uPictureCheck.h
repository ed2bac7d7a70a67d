#pragma once

// Whether a file chosen as a picture can be used: it must be a picture Qt reads, small enough to
// decode. The header alone is read where the format allows it.

#include <QSize>
#include <QString>

// True when path names a readable picture within the decoder's allocation limit; otherwise false
// with a finished message for the user in *why (when why is not null).
bool CheckPicture(const QString& path, QString* why);

// True when a picture of size would take more memory than the image reader may allocate.
bool ExceedsAllocationLimit(QSize size);
