#pragma once

// One wallpaper object: its placement and appearance, and five independently switchable effects.
// Plain data holders: they validate nothing and compute nothing beyond copying.

#include <QString>
#include <QStringList>

// Files store the ordinal numbers and reading does not check their range, so every enumeration
// has a fixed underlying type that holds any integer read back.
enum TAppearType : int { pt_Start, pt_AfterStart, pt_ByClick };
enum TAfterEffectEnd : int { ee_Stop, ee_Cycle, ee_BackAndForth };
enum TAnimationType : int { at_Gif, at_Frames };
enum TRotateDirection : int { rd_Counterclockwise, rd_Clockwise };

// Placement (pixels of the background), picture, appearance rule and opacity of an object.
class TBasicInfo {
public:
    TBasicInfo() = default;
    void Copy(const TBasicInfo& source);
    bool operator==(const TBasicInfo&) const = default;

    int left() const { return Fleft; }
    int top() const { return Ftop; }
    int width() const { return Fwidth; }
    int height() const { return Fheight; }
    const QString& image() const { return Fimage; }
    TAppearType appearType() const { return FappearType; }
    double appearTime() const { return FappearTime; } // milliseconds after the start
    bool disappearOnEnd() const { return FdisappearOnEnd; }
    int transparency() const { return Ftransparency; } // opacity in percent
    bool maintainPosition() const { return FmaintainPosition; }

    void SetLeft(int value) { Fleft = value; }
    void SetTop(int value) { Ftop = value; }
    void SetWidth(int value) { Fwidth = value; }
    void SetHeight(int value) { Fheight = value; }
    void SetImage(const QString& value) { Fimage = value; }
    void SetAppearType(TAppearType value) { FappearType = value; }
    void SetAppearTime(double value) { FappearTime = value; }
    void SetDisappearOnEnd(bool value) { FdisappearOnEnd = value; }
    void SetTransparency(int value) { Ftransparency = value; }
    void SetMaintainPosition(bool value) { FmaintainPosition = value; }

private:
    TAppearType FappearType = pt_Start;
    qint32 Fwidth = 0;
    QString Fimage;
    bool FdisappearOnEnd = false;
    qint32 Ftop = 0;
    qint32 Fheight = 0;
    qint32 Fleft = 0;
    double FappearTime = 0;
    qint32 Ftransparency = 100;
    bool FmaintainPosition = false;
};

// The common part of every effect. Times are ticks of 25 ms.
class TEffect {
public:
    TEffect() = default;
    void Copy(const TEffect& source);
    bool operator==(const TEffect&) const = default;

    int interval() const { return Finterval; }
    int step() const { return Fstep; }
    TAfterEffectEnd afterEnd() const { return FafterEnd; }
    bool activity() const { return Factivity; }

    void SetInterval(int value) { Finterval = value; }
    void SetStep(int value) { Fstep = value; }
    void SetAfterEnd(TAfterEffectEnd value) { FafterEnd = value; }
    void SetActivity(bool value) { Factivity = value; }

private:
    qint32 Finterval = 4;
    TAfterEffectEnd FafterEnd = ee_Stop;
    qint32 Fstep = 1;
    bool Factivity = false;
};

// Frame animation: the frames of a GIF file, or a list of pictures. The step is not used.
class TAnimationEffect : public TEffect {
public:
    TAnimationEffect() { SetAfterEnd(ee_Cycle); }
    void Copy(const TAnimationEffect& source);
    bool operator==(const TAnimationEffect&) const = default;

    TAnimationType animationType() const { return FanimationType; }
    const QString& gifFile() const { return FgifFile; }
    // Full paths of the frame pictures in play order; callers edit the list directly.
    QStringList& frames() { return Fframes; }
    const QStringList& frames() const { return Fframes; }

    void SetAnimationType(TAnimationType value) { FanimationType = value; }
    void SetGifFile(const QString& value) { FgifFile = value; }

    int frameCount() const { return Fframes.size(); }
    const QString& getFrame(int index) const { return Fframes.at(index); }
    void setFrame(int index, const QString& frameFile) { Fframes[index] = frameFile; }
    void setFrames(const QStringList& frames) { Fframes = frames; }

private:
    QStringList Fframes;
    QString FgifFile;
    TAnimationType FanimationType = at_Gif;
};

// Rotation: the step is degrees per step; one run is one full turn.
class TRotateEffect : public TEffect {
public:
    TRotateEffect() = default;
    void Copy(const TRotateEffect& source);
    bool operator==(const TRotateEffect&) const = default;

    TRotateDirection direction() const { return Fdirection; }
    void SetDirection(TRotateDirection value) { Fdirection = value; }

private:
    TRotateDirection Fdirection = rd_Counterclockwise;
};

// Movement of the object's centre between two points; the step is percent of the way.
class TMoveEffect : public TEffect {
public:
    TMoveEffect() = default;
    void Copy(const TMoveEffect& source);
    bool operator==(const TMoveEffect&) const = default;

    int moveFromX() const { return FFmoveFromX; }
    int moveFromY() const { return FFmoveFromY; }
    int moveToX() const { return FFmoveToX; }
    int moveToY() const { return FFmoveToY; }

    void SetMoveFromX(int value) { FFmoveFromX = value; }
    void SetMoveFromY(int value) { FFmoveFromY = value; }
    void SetMoveToX(int value) { FFmoveToX = value; }
    void SetMoveToY(int value) { FFmoveToY = value; }

private:
    qint32 FFmoveToX = 0;
    qint32 FFmoveToY = 0;
    qint32 FFmoveFromX = 0;
    qint32 FFmoveFromY = 0;
};

// Fade between two opacities in percent; the step is percentage points.
class TFadeEffect : public TEffect {
public:
    TFadeEffect() = default;
    void Copy(const TFadeEffect& source);
    bool operator==(const TFadeEffect&) const = default;

    int fadeFrom() const { return FfadeFrom; }
    int fadeTo() const { return FfadeTo; }

    void SetFadeFrom(int value) { FfadeFrom = value; }
    void SetFadeTo(int value) { FfadeTo = value; }

private:
    qint32 FfadeTo = 100;
    qint32 FfadeFrom = 0;
};

// Resize between two whole multiples of the basic size; the step is percent of the way.
class TResizeEffect : public TEffect {
public:
    TResizeEffect() = default;
    void Copy(const TResizeEffect& source);
    bool operator==(const TResizeEffect&) const = default;

    int resizeFrom() const { return FresizeFrom; }
    int resizeTo() const { return FresizeTo; }

    void SetResizeFrom(int value) { FresizeFrom = value; }
    void SetResizeTo(int value) { FresizeTo = value; }

private:
    qint32 FresizeFrom = 1;
    qint32 FresizeTo = 2;
};

// One wallpaper object. It owns its six parts for its whole life. Run-time state of a preview
// (layers, stopped effects) is kept by the preview itself, never here. Objects of a design
// document are reached as const only: the document's commands are the one way to change them.
class TObjectData {
public:
    TObjectData() = default;
    // A copy of data's values: for snapshots, packaged copies and the preview's tap copies.
    explicit TObjectData(const TObjectData& data);
    TObjectData& operator=(const TObjectData&) = delete;

    // Copies every part.
    void Copy(const TObjectData& source);
    bool operator==(const TObjectData&) const = default;

    TBasicInfo& basicInfo() { return FbasicInfo; }
    const TBasicInfo& basicInfo() const { return FbasicInfo; }
    TAnimationEffect& animationEffect() { return FanimationEffect; }
    const TAnimationEffect& animationEffect() const { return FanimationEffect; }
    TRotateEffect& rotateEffect() { return FrotateEffect; }
    const TRotateEffect& rotateEffect() const { return FrotateEffect; }
    TMoveEffect& moveEffect() { return FmoveEffect; }
    const TMoveEffect& moveEffect() const { return FmoveEffect; }
    TFadeEffect& fadeEffect() { return FfadeEffect; }
    const TFadeEffect& fadeEffect() const { return FfadeEffect; }
    TResizeEffect& resizeEffect() { return FresizeEffect; }
    const TResizeEffect& resizeEffect() const { return FresizeEffect; }

private:
    TRotateEffect FrotateEffect;
    TFadeEffect FfadeEffect;
    TBasicInfo FbasicInfo;
    TMoveEffect FmoveEffect;
    TResizeEffect FresizeEffect;
    TAnimationEffect FanimationEffect;
};
