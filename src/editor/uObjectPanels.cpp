/*
 * Builds the settings tab widget with its six pages and stores every created control in a
 * TObjectPanels, then offers helpers for marking number fields, reading point fields, checking
 * radio buttons and turning file filters into the Qt form. BuildObjectPanels makes the QTabWidget
 * and then calls one builder per page; each builder appends its tab, so call order fixes the tab
 * indices. TPageGrid hands out grid rows in the order widgets are added. Each effect page fills a
 * TEffectControls: its Active box, its after-end group, and a list of the widgets that box
 * switches. Key filters go on last, once every field pointer is set.
 */
#include "editor/uObjectPanels.h"

#include "core/gui/uKeyFilters.h"
#include "editor/uFramesList.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QStyle>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Upper bound of every interval spin box; with the " X25 milliseconds" unit, 10000 stands for
// 250000 ms.
constexpr int kMaxInterval = 10000;

// Returns the same pointer with its own type, so a call can sit inside an assignment to a panel
// field; the object name is what findChild looks up in buildAnimation.
template <typename W> W* named(W* widget, const char* name) {
    widget->setObjectName(QLatin1String(name));
    return widget;
}

QLabel* label(const char* name, const QString& text) {
    return named(new QLabel(text), name);
}

// The range is set before the value because a new QSpinBox allows only 0–99, and a larger value
// set first would be clamped.
QSpinBox* spin(const char* name, int minimum, int maximum, int value) {
    auto* box = named(new QSpinBox, name);
    box->setRange(minimum, maximum);
    box->setValue(value);
    box->setGroupSeparatorShown(true);
    box->setMinimumWidth(90);
    return box;
}

// A plain line edit rather than a spin box, so any text can be typed; PointFieldValue decides
// whether it is a number.
QLineEdit* pointField(const char* name) {
    auto* field = named(new QLineEdit, name);
    field->setMaximumWidth(90);
    return field;
}

// Tab moves focus instead of inserting a tab character into the path.
QPlainTextEdit* pathMemo(const char* name) {
    auto* memo = named(new QPlainTextEdit, name);
    memo->setFixedHeight(54);
    memo->setTabChangesFocus(true);
    return memo;
}

QToolButton* browseButton(const char* name) {
    auto* button = named(new QToolButton, name);
    button->setText(QStringLiteral("..."));
    return button;
}

// A page whose rows are laid out in a grid; the rest of the page stays empty below them.
struct TPageGrid {
    QWidget* page;
    QGridLayout* grid;
    // Next free grid row; each addRow or addWide uses one row and advances it.
    int row = 0;

    // The outer layout holds the grid so finish can add a stretch below it; column 3 takes the
    // spare width so columns 0–2 stay compact. The page is appended to tabs, so it gets the next
    // tab index.
    TPageGrid(const char* name, QTabWidget* tabs, const QString& caption)
        : page(named(new QWidget, name)), grid(new QGridLayout) {
        auto* outer = new QVBoxLayout(page);
        outer->setContentsMargins(14, 14, 14, 14);
        outer->addLayout(grid);
        grid->setHorizontalSpacing(8);
        grid->setVerticalSpacing(10);
        grid->setColumnStretch(3, 1);
        tabs->addTab(page, caption);
    }
    // caption, widget, unit label (any may be null)
    void addRow(QWidget* caption, QWidget* field, QWidget* unit = nullptr) {
        // A null part leaves its cell empty, but the row is still used.
        if (caption)
            grid->addWidget(caption, row, 0);
        if (field)
            grid->addWidget(field, row, 1);
        if (unit)
            grid->addWidget(unit, row, 2);
        ++row;
    }
    // Spans all four grid columns, 0 to 3.
    void addWide(QWidget* widget) { grid->addWidget(widget, row++, 0, 1, 4); }
    void addWide(QLayout* layout) { grid->addLayout(layout, row++, 0, 1, 4); }
    // Relies on the page's layout being the QVBoxLayout made in the constructor; the stretch keeps
    // the rows at the top of the page.
    void finish() { static_cast<QVBoxLayout*>(page->layout())->addStretch(1); }
};

// The "After end of effects" group: Stop, Cycle and, for the geometric effects, Back and forth.
QGroupBox* afterEndGroup(const char* name, const char* stop, const char* cycle,
                         const char* backAndForth, TEffectControls* effect) {
    QList<QWidget*>* controls = &effect->controls;
    // Autofill with a white Window colour gives the group a white background.
    auto* group = named(new QGroupBox(QStringLiteral("After end of effects")), name);
    group->setAutoFillBackground(true);
    QPalette palette = group->palette();
    palette.setColor(QPalette::Window, Qt::white);
    group->setPalette(palette);
    auto* row = new QHBoxLayout(group);
    // The QButtonGroup is a child of the group box, so it is deleted with it.
    auto* buttons = new QButtonGroup(group);
    // Each button goes into the button group, into afterEndButtons, whose order gives the index
    // CheckedAfterEnd returns, and into the tab's controls list.
    auto add = [&](const char* buttonName, const QString& text) {
        auto* button = named(new QRadioButton(text), buttonName);
        buttons->addButton(button);
        effect->afterEndButtons << button;
        row->addWidget(button);
        *controls << button;
        return button;
    };
    // Stop is index 0 and is checked by default.
    add(stop, QStringLiteral("Stop"))->setChecked(true);
    add(cycle, QStringLiteral("Cycle"));
    // A null name leaves the group with only Stop and Cycle, as on the Animation tab.
    if (backAndForth)
        add(backAndForth, QStringLiteral("Back and forth"));
    row->addStretch(1);
    *controls << group;
    return group;
}

QCheckBox* activeBox(const char* name) {
    return named(new QCheckBox(QStringLiteral("Active")), name);
}

// Interval and step rows shared by the rotate, move, resize and fade tabs.
struct TTimingNames {
    const char *intervalLabel, *interval, *intervalUnit, *stepLabel, *step, *stepUnit;
};

// Creates the interval row (1 to kMaxInterval) and the step row (1 to maxStep) and stores the two
// spin boxes through the out parameters. All six widgets join the tab's controls.
void addTiming(TPageGrid& grid, const TTimingNames& names, int maxStep, QSpinBox** interval,
               QSpinBox** step, const QString& stepUnit, QList<QWidget*>* controls) {
    // Braced initialisers run in order, so both spin box pointers are set before the rows are
    // added.
    QWidget* row[] = {label(names.intervalLabel, QStringLiteral("Interval:")),
                      *interval = spin(names.interval, 1, kMaxInterval, 1),
                      label(names.intervalUnit, QStringLiteral(" X25 milliseconds")),
                      label(names.stepLabel, QStringLiteral("Step:")),
                      *step = spin(names.step, 1, maxStep, 1),
                      label(names.stepUnit, stepUnit)};
    grid.addRow(row[0], row[1], row[2]);
    grid.addRow(row[3], row[4], row[5]);
    for (QWidget* widget : row)
        *controls << widget;
}

// Basic is no effect tab, so it fills no TEffectControls; only its page is kept in tsBasic.
void buildBasic(TObjectPanels& p) {
    TPageGrid grid("tsBasic", p.pgcSetting, QStringLiteral("Basic"));
    p.tsBasic = grid.page;
    grid.addRow(label("lblObjLeft", QStringLiteral("Left:")),
                p.edtObjLeft = pointField("edtObjLeft"));
    grid.addRow(label("lblObjTop", QStringLiteral("Top:")), p.edtObjTop = pointField("edtObjTop"));
    grid.addRow(label("lblObjWidth", QStringLiteral("Width:")),
                p.edtObjWidth = pointField("edtObjWidth"));
    grid.addRow(label("lblObjHeight", QStringLiteral("Height:")),
                p.edtObjHeight = pointField("edtObjHeight"));
    // The caption takes one full row and the path memo with its browse button the next.
    grid.addWide(label("lblBasicImage", QStringLiteral("Basic image:")));
    auto* image = new QHBoxLayout;
    image->addWidget(p.mmoBasicImage = pathMemo("mmoBasicImage"), 1);
    // The memo stretches; the button stays at its size, at the top.
    image->addWidget(p.btnSelectBasicImage = browseButton("btnSelectBasicImage"), 0, Qt::AlignTop);
    grid.addWide(image);
    grid.addRow(label("lblTransparency", QStringLiteral("transparency: ")),
                p.edtTransparency = spin("edtTransparency", 0, 100, 0));

    // The three radio buttons share the group box as parent, so auto-exclusivity makes them
    // exclusive without a QButtonGroup.
    auto* appear = named(new QGroupBox(QStringLiteral("Appear")), "grpAppear");
    auto* rows = new QGridLayout(appear);
    rows->addWidget(p.rbAppearFromStart = named(
                        new QRadioButton(QStringLiteral("Appear from start")), "rbAppearFromStart"),
                    0, 0, 1, 3);
    rows->addWidget(p.rbAppearOnTime =
                        named(new QRadioButton(QStringLiteral("Appear on")), "rbAppearOnTime"),
                    1, 0);
    // Appear time in milliseconds, from 0 to 1000000.
    rows->addWidget(p.edtAppearTime = spin("edtAppearTime", 0, 1000000, 0), 1, 1);
    rows->addWidget(
        p.lblAppearTimeUnit = label("lblAppearTimeUnit", QStringLiteral("(milliseconds)")), 1, 2);
    // The "from start" label sits in row 2 under the time spin box, finishing the "Appear on …
    // from start" phrase.
    rows->addWidget(
        p.lblAppearFromStart = label("lblAppearFromStart", QStringLiteral("from start")), 2, 1);
    rows->addWidget(p.rbAppearByClick = named(new QRadioButton(QStringLiteral("Appear by click")),
                                              "rbAppearByClick"),
                    3, 0, 1, 3);
    rows->addWidget(p.chkMaintainPosition =
                        named(new QCheckBox(QStringLiteral("Maintain the original position")),
                              "chkMaintainPosition"),
                    4, 0, 1, 3);
    rows->setColumnStretch(3, 1);
    // From start is the default choice.
    p.rbAppearFromStart->setChecked(true);
    grid.addWide(appear);
    grid.addWide(p.chkDisappearAfterAllEnd =
                     named(new QCheckBox(QStringLiteral("Disappear after all effects end")),
                           "chkDisappearAfterAllEnd"));
    grid.finish();
}

// Builds the Animation tab. It does not call finish: the grid takes the page's spare height, and
// the frames list grows with it.
void buildAnimation(TObjectPanels& p) {
    TPageGrid grid("tsAnimation", p.pgcSetting, QStringLiteral("Animation"));
    TEffectControls& e = p.animation;
    e.page = grid.page;
    grid.addWide(e.active = activeBox("chkActiveAnimation"));
    // Only an interval row here, no step; its three widgets are added to controls by hand.
    QWidget* interval[] = {label("lblFrameInterval", QStringLiteral("Interval:")),
                           p.edtFrameInterval = spin("edtFrameInterval", 1, kMaxInterval, 1),
                           label("lblFrameIntervalUnit", QStringLiteral(" X25 milliseconds"))};
    grid.addRow(interval[0], interval[1], interval[2]);
    e.controls << interval[0] << interval[1] << interval[2];
    // No back-and-forth name, so the after-end group has two buttons.
    grid.addWide(e.afterEnd = afterEndGroup("grpAnimationAfterEnd", "rbAnimationStop",
                                            "rbAnimationRecycle", nullptr, &e));
    // These names must match the ones given to afterEndGroup just above, or findChild returns
    // null.
    p.rbAnimationStop = e.afterEnd->findChild<QRadioButton*>(QStringLiteral("rbAnimationStop"));
    p.rbAnimationRecycle =
        e.afterEnd->findChild<QRadioButton*>(QStringLiteral("rbAnimationRecycle"));

    // The QButtonGroup makes GIF and Image of frames exclusive with each other.
    auto* kind = new QButtonGroup(grid.page);
    kind->addButton(p.rbGifAnimation =
                        named(new QRadioButton(QStringLiteral("GIF animation")), "rbGifAnimation"));
    p.rbGifAnimation->setChecked(true);
    grid.addWide(p.rbGifAnimation);
    auto* gif = new QHBoxLayout;
    gif->addWidget(p.mmoGifAnimation = pathMemo("mmoGifAnimation"), 1);
    gif->addWidget(p.btnSelectGifImage = browseButton("btnSelectGifImage"), 0, Qt::AlignTop);
    grid.addWide(gif);
    kind->addButton(p.rbImagesForFrames = named(new QRadioButton(QStringLiteral("Image of frames")),
                                                "rbImagesForFrames"));
    grid.addWide(p.rbImagesForFrames);
    // The memo, browse button, frames bar and frames list are not added to controls.
    e.controls << p.rbGifAnimation << p.rbImagesForFrames;

    p.tlbFrames = named(new QToolBar, "tlbFrames");
    p.tlbFrames->setIconSize(QSize(22, 22));
    p.tlbFrames->setFixedHeight(41);
    grid.addWide(p.tlbFrames);
    p.iemFrames = new TFramesList;
    p.iemFrames->setMinimumHeight(TFramesList::kThumbHeight);
    auto* list = new QHBoxLayout;
    // The page already has a 14 px margin, so the list's edges end up 20 px from the left and 25
    // px from the right.
    list->setContentsMargins(20 - 14, 0, 25 - 14, 0);
    list->addWidget(p.iemFrames);
    grid.addWide(list);
    // The grid takes all the extra height and passes it to its last row, the frames list.
    static_cast<QVBoxLayout*>(grid.page->layout())->setStretchFactor(grid.grid, 1);
    grid.grid->setRowStretch(grid.row - 1, 1);
}

void buildRotate(TObjectPanels& p) {
    TPageGrid grid("tsRotate", p.pgcSetting, QStringLiteral("Rotate"));
    TEffectControls& e = p.rotate;
    e.page = grid.page;
    grid.addWide(e.active = activeBox("chkActiveRotate"));
    // Step is from 1 to 360 degrees.
    addTiming(grid,
              {"lblRotateInterval", "edtRotateInterval", "lblRotateIntervalUnit", "lblRotateStep",
               "edtRotateStep", "lblRotateStepUnit"},
              360, &p.edtRotateInterval, &p.edtRotateStep, QStringLiteral("Degree"), &e.controls);
    auto* direction = label("lblRotateDirection", QStringLiteral("Direction:"));
    p.cbbRotateDirection = named(new QComboBox, "cbbRotateDirection");
    // Index 0 is Counterclockwise and index 1 is Clockwise.
    p.cbbRotateDirection->addItems(
        {QStringLiteral("Counterclockwise"), QStringLiteral("Clockwise")});
    grid.addRow(direction, p.cbbRotateDirection);
    e.controls << direction << p.cbbRotateDirection;
    grid.addWide(e.afterEnd = afterEndGroup("grpRotateAfterEnd", "rbRotateStop", "rbRotateRecycle",
                                            "rbRotateBackAndForth", &e));
    grid.finish();
}

void buildMove(TObjectPanels& p) {
    TPageGrid grid("tsMove", p.pgcSetting, QStringLiteral("Move"));
    TEffectControls& e = p.move;
    e.page = grid.page;
    grid.addWide(e.active = activeBox("chkActiveMove"));
    // Caption, X, comma, Y per row, with the target button beside both rows.
    auto* points = new QGridLayout;
    points->setHorizontalSpacing(6);
    points->setVerticalSpacing(10);
    // Lays out one row of caption, X field, comma label and Y field, and adds all four to the
    // tab's controls.
    auto pointRow = [&](int row, const char* captionName, const QString& caption,
                        const char* commaName, QLineEdit** x, const char* xName, QLineEdit** y,
                        const char* yName) {
        QWidget* parts[] = {label(captionName, caption), *x = pointField(xName),
                            label(commaName, QStringLiteral(",")), *y = pointField(yName)};
        // The same minimum width for From and To lines up the X fields of both rows.
        parts[0]->setMinimumWidth(50);
        for (int column = 0; column < 4; ++column) {
            points->addWidget(parts[column], row, column);
            e.controls << parts[column];
        }
    };
    pointRow(0, "lblMoveFrom", QStringLiteral("From:"), "lblFromComma", &p.edtFromX, "edtFromX",
             &p.edtFromY, "edtFromY");
    pointRow(1, "lblMoveTo", QStringLiteral("To:"), "lblToComma", &p.edtToX, "edtToX", &p.edtToY,
             "edtToY");
    // A checkable button that starts hidden; it spans both point rows in column 4.
    p.btnSelectTarget = named(new QToolButton, "btnSelectTarget");
    p.btnSelectTarget->setCheckable(true);
    p.btnSelectTarget->setAutoRaise(true);
    p.btnSelectTarget->setIconSize(QSize(28, 28));
    p.btnSelectTarget->setToolTip(QStringLiteral("Pick the start and end points on the design"));
    p.btnSelectTarget->hide();
    points->addWidget(p.btnSelectTarget, 0, 4, 2, 1, Qt::AlignVCenter);
    // The empty column 5 takes the spare width, so the fields stay compact.
    points->setColumnStretch(5, 1);
    grid.addWide(points);
    e.controls << p.btnSelectTarget;
    addTiming(grid,
              {"lblMoveInterval", "edtMoveInterval", "lblMoveIntervalUnit", "lblMoveStep",
               "edtMoveStep", "lblMoveStepUnit"},
              100, &p.edtMoveInterval, &p.edtMoveStep, QStringLiteral("%"), &e.controls);
    grid.addWide(e.afterEnd = afterEndGroup("grpMoveAfterEnd", "rbMoveStop", "rbMoveRecycle",
                                            "rbMoveBackAndForth", &e));
    grid.finish();
}

// From and To rows of the resize and fade tabs.
void addRange(TPageGrid& grid, TEffectControls& e, const char* fromLabel, QSpinBox* from,
              const char* toLabel, QSpinBox* to, const char* fromUnit, const char* toUnit,
              const QString& unit) {
    QWidget* row[] = {
        label(fromLabel, QStringLiteral("From:")), from, fromUnit ? label(fromUnit, unit) : nullptr,
        label(toLabel, QStringLiteral("To:")),     to,   toUnit ? label(toUnit, unit) : nullptr};
    grid.addRow(row[0], row[1], row[2]);
    grid.addRow(row[3], row[4], row[5]);
    for (QWidget* widget : row)
        if (widget)
            e.controls << widget;
}

void buildResize(TObjectPanels& p) {
    TPageGrid grid("tsResize", p.pgcSetting, QStringLiteral("Resize"));
    TEffectControls& e = p.resize;
    e.page = grid.page;
    grid.addWide(e.active = activeBox("chkActiveResize"));
    // Both multiples range from 0 to 100 and start at 1.
    addRange(grid, e, "lblResizeFrom",
             p.edtResizeFromMultiple = spin("edtResizeFromMultiple", 0, 100, 1), "lblResizeTo",
             p.edtResizeToMultiple = spin("edtResizeToMultiple", 0, 100, 1), "lblResizeFromUnit",
             "lblResizeToUnit", QStringLiteral("times the size"));
    addTiming(grid,
              {"lblResizeInterval", "edtResizeInterval", "lblResizeIntervalUnit", "lblResizeStep",
               "edtResizeStep", "lblResizeStepUnit"},
              100, &p.edtResizeInterval, &p.edtResizeStep, QStringLiteral("%"), &e.controls);
    grid.addWide(e.afterEnd = afterEndGroup("grpResizeAfterEnd", "rbResizeStop", "rbResizeRecycle",
                                            "rbResizeBackAndForth", &e));
    grid.finish();
}

void buildFade(TObjectPanels& p) {
    TPageGrid grid("tsFade", p.pgcSetting, QStringLiteral("Fade"));
    TEffectControls& e = p.fade;
    e.page = grid.page;
    grid.addWide(e.active = activeBox("chkActiveFade"));
    addRange(grid, e, "lblFadeFrom", p.edtFadeFrom = spin("edtFadeFrom", 0, 100, 0), "lblFadeTo",
             p.edtFadeTo = spin("edtFadeTo", 0, 100, 0), "lblFadeFromRange", "lblFadeToRange",
             QStringLiteral("(0-100)"));
    // An empty step unit still creates the unit label, with no text.
    addTiming(grid,
              {"lblFadeInterval", "edtFadeInterval", "lblFadeIntervalUnit", "lblFadeStep",
               "edtFadeStep", "lblFadeStepUnit"},
              100, &p.edtFadeInterval, &p.edtFadeStep, QString(), &e.controls);
    grid.addWide(e.afterEnd = afterEndGroup("grpFadeAfterEnd", "rbFadeStop", "rbFadeRecycle",
                                            "rbFadeBackAndForth", &e));
    grid.finish();
}

// The appear time has no filter of its own.
void installKeyFilters(const TObjectPanels& p) {
    for (QWidget* field :
         {p.edtTransparency, p.edtFrameInterval, p.edtRotateInterval, p.edtRotateStep,
          p.edtMoveInterval, p.edtMoveStep, p.edtResizeFromMultiple, p.edtResizeToMultiple,
          p.edtResizeInterval, p.edtResizeStep, p.edtFadeFrom, p.edtFadeTo, p.edtFadeInterval,
          p.edtFadeStep})
        InstallKeyFilter(field, kf_Number);
    for (QWidget* field : {p.edtObjLeft, p.edtObjTop, p.edtObjWidth, p.edtObjHeight, p.edtFromX,
                           p.edtFromY, p.edtToX, p.edtToY})
        InstallKeyFilter(field, kf_Point);
    for (QWidget* field : {p.mmoBasicImage, p.mmoGifAnimation})
        InstallKeyFilter(field, kf_Path);
}

} // namespace

// Returns early when the "invalid" property already matches, so repeated calls leave the style
// sheet and tooltip as they are. A field that never had the property reads false, so a first call
// with valid true does nothing.
void ShowFieldValidity(QLineEdit* field, bool valid) {
    if (field->property("invalid").toBool() == !valid)
        return;
    field->setProperty("invalid", !valid);
    // Replaces the field's whole style sheet; an empty string restores the default look.
    field->setStyleSheet(valid ? QString()
                               : QStringLiteral("QLineEdit { border: 2px solid #c62828; "
                                                "background: #ffebee; color: black; }"));
    field->setToolTip(valid ? QString()
                            : QStringLiteral("Expected a whole number, such as 120 or -35"));
}

// Surrounding spaces are trimmed, so " -35 " gives -35. Empty text, "12.5", "0x10" and numbers
// outside the int range fail toInt and give nothing.
std::optional<int> PointFieldValue(const QLineEdit* field) {
    bool ok = false;
    const int value = field->text().trimmed().toInt(&ok, 10);
    return ok ? std::optional<int>(value) : std::nullopt;
}

// The builders run in TSettingPage order, so tab 0 is Basic and tab 5 is Fade. The widgets belong
// to pgcSetting's child tree under parent; the returned struct holds only pointers.
TObjectPanels BuildObjectPanels(QWidget* parent) {
    TObjectPanels panels;
    panels.pgcSetting = named(new QTabWidget(parent), "pgcSetting");
    panels.pgcSetting->setUsesScrollButtons(false);
    buildBasic(panels);
    buildAnimation(panels);
    buildRotate(panels);
    buildMove(panels);
    buildResize(panels);
    buildFade(panels);
    installKeyFilters(panels);
    return panels;
}

// For an index in range, the exclusive group unchecks the other buttons. Any other index, such as
// -1, or 2 for a two-button list, unchecks them all.
void CheckOneOf(const QList<QRadioButton*>& buttons, int index) {
    if (index >= 0 && index < buttons.size()) {
        buttons[index]->setChecked(true);
        return;
    }
    // Exclusive buttons cannot all be unchecked one by one.
    for (QRadioButton* button : buttons) {
        // Exclusivity is turned off around setChecked(false) and restored right after, for each
        // button.
        QButtonGroup* group = button->group();
        if (group)
            group->setExclusive(false);
        button->setAutoExclusive(false);
        button->setChecked(false);
        button->setAutoExclusive(true);
        if (group)
            group->setExclusive(true);
    }
}

// value is used directly as the index into afterEndButtons: 0 Stop, 1 Cycle, 2 Back and forth.
void SetAfterEndButton(const TEffectControls& effect, int value) {
    CheckOneOf(effect.afterEndButtons, value);
}

// Index of the first checked button, or -1 when none is checked.
int CheckedAfterEnd(const TEffectControls& effect) {
    for (int i = 0; i < effect.afterEndButtons.size(); ++i)
        if (effect.afterEndButtons[i]->isChecked())
            return i;
    return -1;
}

// Pairs of caption and semicolon-separated patterns, joined by '|'.
const QString kImageFilter = QStringLiteral(
    "Android Image files(*.png,*.jpg,*.gif)|*.png;*.jpg;*.gif|PNG files(*.png)|*.png|"
    "JPEG files(*.jpg)|*.jpg|GIF files(*.gif)|*.gif");
const QString kStillImageFilter =
    QStringLiteral("Android Image files(*.png,*.jpg)|*.png;*.jpg|PNG files(*.png)|*.png|"
                   "JPEG files(*.jpg)|*.jpg");

QString QtFileFilter(const QString& filter) {
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList entries;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        // The caption's text before its first '(' is kept; a caption with no '(' is kept whole.
        const QString caption = parts[i].section(QLatin1Char('('), 0, 0);
        entries << QStringLiteral("%1 (%2)").arg(caption.trimmed(),
                                                 QString(parts[i + 1]).replace(';', ' '));
    }
    return entries.join(QStringLiteral(";;"));
}

TFileRequest PictureRequest(const QString& title, const QString& lastFile, const QString& filter) {
    TFileRequest request;
    request.title = title;
    // The dialog starts in lastFile's folder; an empty lastFile leaves the folder empty.
    request.folder = lastFile.isEmpty() ? QString() : QFileInfo(lastFile).absolutePath();
    request.filter = QtFileFilter(filter);
    return request;
}
