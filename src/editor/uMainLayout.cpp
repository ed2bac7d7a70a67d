// The main window's layout: settings tabs on the left, the design and preview pages on the right,
// and the two panels that float over them (the demo link and the install messages).

#include "editor/uDesignCanvas.h"
#include "editor/uMain.h"
#include "editor/uMainGlyphs.h"
#include "preview/gui/uPreviewView.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Sizes in pixels: the settings column has a fixed width of 400, each page bar a fixed height of
// 35, and the zoom group a width of at least 220.
constexpr int kSettingsWidth = 400;
constexpr int kPageBarHeight = 35;
constexpr int kZoomGroupWidth = 220;

QToolButton* barButton(QWidget* parent, QAction* action) {
    auto* button = new QToolButton(parent);
    button->setDefaultAction(action);
    button->setAutoRaise(true);
    // A 22-pixel icon in a 30-pixel button leaves 4 pixels on each side.
    button->setIconSize(QSize(22, 22));
    button->setFixedSize(30, 30);
    return button;
}

QWidget* pageBar(const char* name) {
    // The bar is made without a parent. The layout that the caller adds it to takes it over.
    auto* bar = new QWidget;
    bar->setObjectName(QLatin1String(name));
    bar->setFixedHeight(kPageBarHeight);
    // Callers reach this row through bar->layout() with static_cast, which holds because every bar
    // is given a QHBoxLayout here.
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(4, 2, 4, 2);
    row->setSpacing(2);
    return bar;
}

QWidget* separator() {
    auto* line = new QFrame;
    // A sunken vertical line that divides groups of buttons in a bar.
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

} // namespace

// A button that runs action and follows its enabled state and hint, but keeps its own text and
// checked state (the "..." buttons, the Add object toggle).
void TfrmMain::BindButton(QToolButton* button, QAction* action) {
    // Connecting clicked, instead of using setDefaultAction, keeps the action from copying its own
    // text and checked state onto the button.
    connect(button, &QToolButton::clicked, action, &QAction::trigger);
    const auto follow = [button, action] {
        button->setEnabled(action->isEnabled());
        button->setToolTip(action->toolTip());
    };
    connect(action, &QAction::changed, button, follow);
    // The first call copies the action's current state at once, because changed fires only on
    // later changes.
    follow();
}

void TfrmMain::BuildLayout() {
    auto* main = new QWidget(this);
    main->setObjectName(QStringLiteral("pnlMain"));
    auto* row = new QHBoxLayout(main);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);

    FPanels = BuildObjectPanels(main);
    // The settings column keeps its width, and the page tabs, added with stretch 1, take all the
    // width that is left.
    FPanels.pgcSetting->setFixedWidth(kSettingsWidth);
    row->addWidget(FPanels.pgcSetting);
    for (QAction* action : {actAddFrame, actDeleteFrame, actMoveFrameFirst, actMoveupFrame,
                            actMovedownFrame, actMoveFrameLast})
        FPanels.tlbFrames->addAction(action);
    BindButton(FPanels.btnSelectBasicImage, actSelectBasicImage);
    BindButton(FPanels.btnSelectGifImage, actSelectGifImage);
    FPanels.btnSelectTarget->setIcon(Glyph(gl_Target));

    pgcDesign = new QTabWidget(main);
    pgcDesign->setObjectName(QStringLiteral("pgcDesign"));
    // The design page must be built first: BuildPreviewPage reads the brush of ievMain, which
    // BuildDesignPage creates.
    pgcDesign->addTab(tsDesign = BuildDesignPage(), QStringLiteral("Design"));
    pgcDesign->addTab(tsPreview = BuildPreviewPage(), QStringLiteral("Preview"));
    row->addWidget(pgcDesign, 1);
    setCentralWidget(main);
}

QWidget* TfrmMain::BuildDesignPage() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("tsDesign"));
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    QWidget* bar = pageBar("pnlDesignBar");
    auto* buttons = static_cast<QHBoxLayout*>(bar->layout());
    btnDefault = new QToolButton(bar);
    btnDefault->setObjectName(QStringLiteral("btnDefault"));
    btnDefault->setToolTip(QStringLiteral("Select and operate graphs"));
    btnDefault->setIcon(Glyph(gl_Select));
    btnAddObject = new QToolButton(bar);
    btnAddObject->setObjectName(QStringLiteral("btnAddObject"));
    btnAddObject->setIcon(actAddObject->icon());
    btnAddObject->setToolTip(actAddObject->toolTip());
    // Auto-exclusive checkable buttons with the same parent act as a radio pair, so checking Add
    // object unchecks Select, and the reverse.
    for (QToolButton* toggle : {btnDefault, btnAddObject}) {
        toggle->setCheckable(true);
        toggle->setAutoExclusive(true);
        toggle->setAutoRaise(true);
        toggle->setIconSize(QSize(22, 22));
        toggle->setFixedSize(30, 30);
        buttons->addWidget(toggle);
    }
    // Select mode is the mode the page starts in.
    btnDefault->setChecked(true);
    // BindButton leaves this button's checked state alone, so the exclusive toggle stays under the
    // pair's control while clicks still trigger actAddObject.
    BindButton(btnAddObject, actAddObject);
    buttons->addWidget(separator());
    buttons->addWidget(barButton(bar, actBringToFront));
    buttons->addWidget(barButton(bar, actSendToBack));
    buttons->addWidget(separator());
    buttons->addWidget(barButton(bar, actDeleteObject));
    buttons->addStretch(1);

    auto* zoom = new QWidget(bar);
    zoom->setObjectName(QStringLiteral("pnlZoom"));
    zoom->setFixedWidth(kZoomGroupWidth);
    auto* zoomRow = new QHBoxLayout(zoom);
    zoomRow->setContentsMargins(0, 0, 0, 0);
    zoomRow->setSpacing(2);
    auto* magnifier = new QLabel(zoom);
    magnifier->setObjectName(QStringLiteral("imgZoom"));
    magnifier->setPixmap(Glyph(gl_Magnifier).pixmap(20, 20));
    zoomRow->addWidget(magnifier);
    // The label starts at 100%. The zoom code sets its text afterwards.
    lblZoom = new QLabel(QStringLiteral("100%"), zoom);
    lblZoom->setObjectName(QStringLiteral("lblZoom"));
    // Wide enough for every whole percentage the wheel can reach.
    lblZoom->setMinimumWidth(lblZoom->fontMetrics().horizontalAdvance(QStringLiteral("00000%")));
    lblZoom->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblZoom->setContentsMargins(0, 0, 4, 0);
    zoomRow->addWidget(lblZoom);
    zoomRow->addStretch(1);
    for (QAction* action : {actFitWidth, actFitHeight, actReduction, actZoomout, actZoomin})
        zoomRow->addWidget(barButton(zoom, action));
    // The group grows when the label needs more room than its usual width leaves.
    zoom->setFixedWidth(std::max(kZoomGroupWidth, zoomRow->sizeHint().width()));
    // The stretch before this group pushes the zoom controls to the right end of the bar.
    buttons->addWidget(zoom);
    column->addWidget(bar);

    pnlDesign = new QWidget(page);
    pnlDesign->setObjectName(QStringLiteral("pnlDesign"));
    auto* canvasBox = new QVBoxLayout(pnlDesign);
    canvasBox->setContentsMargins(0, 0, 0, 0);
    // The canvas works on the same document as the window, so its edits and the panels' commands
    // share one undo history.
    ievMain = new TDesignCanvas(pnlDesign, FDocument);
    canvasBox->addWidget(ievMain);
    // The window's eventFilter receives the events of pnlDesign.
    pnlDesign->installEventFilter(this);
    column->addWidget(pnlDesign, 1);
    return page;
}

QWidget* TfrmMain::BuildPreviewPage() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("tsPreview"));
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    QWidget* bar = pageBar("pnlPreviewBar");
    auto* refresh = barButton(bar, actRefreshPreview);
    refresh->setObjectName(QStringLiteral("btnRefreshPreview"));
    static_cast<QHBoxLayout*>(bar->layout())->addWidget(refresh);
    // Making it checkable gives toggled its on and off state, which switches the preview's
    // fit-to-window mode.
    actFitPreview->setCheckable(true);
    auto* fit = barButton(bar, actFitPreview);
    fit->setObjectName(QStringLiteral("btnFitPreview"));
    static_cast<QHBoxLayout*>(bar->layout())->addWidget(fit);
    static_cast<QHBoxLayout*>(bar->layout())->addStretch(1);
    column->addWidget(bar);
    iePreview = new TPreviewView(page);
    iePreview->setObjectName(QStringLiteral("iePreview"));
    // The preview uses the same background as the design canvas.
    iePreview->setBackgroundBrush(ievMain->backgroundBrush());
    connect(actFitPreview, &QAction::toggled, iePreview, &TPreviewView::SetFitToWindow);
    column->addWidget(iePreview, 1);
    return page;
}

void TfrmMain::BuildFloatingPanels() {
    // Over the design area but not inside it: the link must work while pgcDesign is disabled.
    pnlOpenDemo = new QWidget(centralWidget());
    pnlOpenDemo->setObjectName(QStringLiteral("pnlOpenDemo"));
    // A fixed 105 by 31 box, centred over the design area.
    pnlOpenDemo->setFixedSize(105, 31);
    auto* demoRow = new QHBoxLayout(pnlOpenDemo);
    demoRow->setContentsMargins(0, 0, 0, 0);
    demoRow->setSpacing(5);
    auto* open = new QLabel(QStringLiteral("Open"), pnlOpenDemo);
    open->setObjectName(QStringLiteral("lblOpenDemo1"));
    lblOpenDemo2 = new QLabel(QStringLiteral("demo"), pnlOpenDemo);
    lblOpenDemo2->setObjectName(QStringLiteral("lblOpenDemo2"));
    QFont link = lblOpenDemo2->font();
    link.setBold(true);
    link.setUnderline(true);
    lblOpenDemo2->setFont(link);
    lblOpenDemo2->setStyleSheet(QStringLiteral("color: #1a5fd0;"));
    lblOpenDemo2->setCursor(Qt::PointingHandCursor);
    // The label is plain text, so the window's eventFilter must catch its events for it to work as
    // a link.
    lblOpenDemo2->installEventFilter(this);
    for (QLabel* label : {open, lblOpenDemo2}) {
        QFont font = label->font();
        // Both labels are scaled by 1.25 from their current size. For example, 9 points becomes
        // 11.25 points, and the bold underlined font set above is kept.
        font.setPointSizeF(font.pointSizeF() * 1.25);
        label->setFont(font);
    }
    // The stretches on both sides centre the two words in the fixed box.
    demoRow->addStretch(1);
    demoRow->addWidget(open);
    demoRow->addWidget(lblOpenDemo2);
    demoRow->addStretch(1);
    pnlOpenDemo->hide();

    // Its parent is the window, not the central widget, so it can lie over any part of the window.
    // It starts hidden and must be placed by whatever code shows it.
    pnlInstallApk = new QFrame(this);
    pnlInstallApk->setObjectName(QStringLiteral("pnlInstallApk"));
    static_cast<QFrame*>(pnlInstallApk)->setFrameShape(QFrame::StyledPanel);
    pnlInstallApk->setAutoFillBackground(true);
    pnlInstallApk->resize(600, 198);
    auto* title = new QLabel(QStringLiteral("Install messages"), pnlInstallApk);
    title->setObjectName(QStringLiteral("lblInstallTitle"));
    // The title and the close button are placed by hand rather than by the layout. The layout's
    // top margin of 25 leaves their row free.
    title->setGeometry(6, 0, 400, 25);
    btnCloseInstall = new QToolButton(pnlInstallApk);
    btnCloseInstall->setObjectName(QStringLiteral("btnCloseInstall"));
    btnCloseInstall->setText(QStringLiteral("x"));
    btnCloseInstall->setAutoRaise(true);
    btnCloseInstall->setGeometry(0, 2, 22, 22);
    mmoInstallMessage = new QPlainTextEdit(pnlInstallApk);
    mmoInstallMessage->setObjectName(QStringLiteral("mmoInstallMessage"));
    mmoInstallMessage->setReadOnly(true);
    mmoInstallMessage->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont memoFont(QStringLiteral("Tahoma"));
    memoFont.setPixelSize(16);
    mmoInstallMessage->setFont(memoFont);
    auto* column = new QVBoxLayout(pnlInstallApk);
    // The 25-pixel top margin matches the title's 25-pixel height, so the message box begins below
    // it.
    column->setContentsMargins(1, 25, 1, 1);
    column->addWidget(mmoInstallMessage);
    pnlInstallApk->hide();
}
