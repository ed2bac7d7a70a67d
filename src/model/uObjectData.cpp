/*
 * Copying for one wallpaper object: each part's Copy is a member-wise assignment of that part. The
 * object deletes its own assignment operator, so its copy constructor and Copy hand every one of
 * the six parts to that part's Copy.
 */
#include "model/uObjectData.h"

void TBasicInfo::Copy(const TBasicInfo& source) {
    *this = source;
}

void TEffect::Copy(const TEffect& source) {
    *this = source;
}

// Every part is a plain value: assigning copies all of its fields, the frame list replaced, not
// appended to.
void TAnimationEffect::Copy(const TAnimationEffect& source) {
    *this = source;
}

void TRotateEffect::Copy(const TRotateEffect& source) {
    *this = source;
}

void TMoveEffect::Copy(const TMoveEffect& source) {
    *this = source;
}

void TFadeEffect::Copy(const TFadeEffect& source) {
    *this = source;
}

void TResizeEffect::Copy(const TResizeEffect& source) {
    *this = source;
}

TObjectData::TObjectData(const TObjectData& data) : TObjectData() {
    // Starts from the default parts, then overwrites every one of them, so the new object compares
    // equal to data with operator==.
    Copy(data);
}

void TObjectData::Copy(const TObjectData& source) {
    FbasicInfo.Copy(source.FbasicInfo);
    FanimationEffect.Copy(source.FanimationEffect);
    FrotateEffect.Copy(source.FrotateEffect);
    FmoveEffect.Copy(source.FmoveEffect);
    FfadeEffect.Copy(source.FfadeEffect);
    FresizeEffect.Copy(source.FresizeEffect);
}
