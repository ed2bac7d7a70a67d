#include "model/uObjectData.h"

void TBasicInfo::Copy(const TBasicInfo& source) {
    *this = source;
}

void TEffect::Copy(const TEffect& source) {
    Factivity = source.Factivity;
    Finterval = source.Finterval;
    FafterEnd = source.FafterEnd;
    Fstep = source.Fstep;
    Fstoped = source.Fstoped;
}

void TAnimationEffect::Copy(const TAnimationEffect& source) {
    TEffect::Copy(source);
    FanimationType = source.FanimationType;
    FgifFile = source.FgifFile;
    // Replaced rather than appended to, so copying onto a used object cannot double its frames.
    Fframes = source.Fframes;
}

void TRotateEffect::Copy(const TRotateEffect& source) {
    TEffect::Copy(source);
    Fdirection = source.Fdirection;
}

void TMoveEffect::Copy(const TMoveEffect& source) {
    TEffect::Copy(source);
    FFmoveToX = source.FFmoveToX;
    FFmoveToY = source.FFmoveToY;
    FFmoveFromX = source.FFmoveFromX;
    FFmoveFromY = source.FFmoveFromY;
}

void TFadeEffect::Copy(const TFadeEffect& source) {
    TEffect::Copy(source);
    FfadeTo = source.FfadeTo;
    FfadeFrom = source.FfadeFrom;
}

void TResizeEffect::Copy(const TResizeEffect& source) {
    TEffect::Copy(source);
    FresizeFrom = source.FresizeFrom;
    FresizeTo = source.FresizeTo;
}

TObjectData::TObjectData(const TObjectData& data) : TObjectData() {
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
