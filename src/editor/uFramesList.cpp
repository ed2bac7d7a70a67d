/*
 * A single-column list of frame pictures, painted by a private delegate, plus a helper that
 * extracts a GIF's frames behind a progress window. Each item keeps its full path under kPathRole.
 * The delegate asks the list for each thumbnail, which comes from a cache or is read on a worker
 * thread: FPending holds the reads in flight, and FStale marks reads whose file was appended again
 * so that their result is thrown away. SelectionChanged keeps the order in which entries were
 * selected in FSelectionOrder. The move commands take items out and insert them again with
 * FReordering set, which silences that slot, and Reselect then rebuilds the selection from the
 * remembered items.
 */
#include "editor/uFramesList.h"

#include "core/gui/uDialogs.h"
#include "model/uGifFrames.h"

#include <QFileInfo>
#include <QFutureWatcher>
#include <QImageReader>
#include <QKeyEvent>
#include <QPainter>
#include <QProgressDialog>
#include <QStyledItemDelegate>
#include <QtConcurrent/QtConcurrentRun>

namespace {

// The item data role that holds the full path; the display role holds only the file name.
constexpr int kPathRole = Qt::UserRole;
constexpr int kPadding = 6;     // white space around each thumbnail
constexpr int kMarkWidth = 3;   // the red mark of a selected entry
constexpr int kTextHeight = 18; // the file name under the thumbnail

// The picture of path scaled into a thumbnail, read without decoding more than it needs.
QImage ReadThumbnail(const QString& path) {
    // Runs on a worker thread through QtConcurrent, so it touches nothing in the list.
    QImageReader reader(path);
    const QSize size = reader.size();
    // When the header gives a size, the decoder scales while reading, so 900x1100 becomes 180x220.
    // expandedTo keeps a very thin or very flat picture from getting a zero dimension.
    if (size.isValid())
        reader.setScaledSize(
            size.scaled(TFramesList::kThumbWidth, TFramesList::kThumbHeight, Qt::KeepAspectRatio)
                .expandedTo(QSize(1, 1)));
    QImage image = reader.read();
    // A format that reports no size is decoded in full and scaled afterwards. An unreadable file
    // comes back as a null image.
    if (!image.isNull() && !size.isValid())
        image = image.scaled(TFramesList::kThumbWidth, TFramesList::kThumbHeight,
                             Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return image;
}

// Paints an entry: a black-framed white thumbnail box with the picture centred in it, an inner
// border, a red mark around selected entries and the file name beneath.
class TFrameDelegate : public QStyledItemDelegate {
public:
    explicit TFrameDelegate(TFramesList* list) : QStyledItemDelegate(list), FList(list) {}

    // Every entry has the same size, 192x250 (180 + 2·6 wide, 220 + 18 + 2·6 high), which matches
    // setUniformItemSizes in the constructor.
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override {
        return {TFramesList::kThumbWidth + 2 * kPadding,
                TFramesList::kThumbHeight + kTextHeight + 2 * kPadding};
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        painter->save();
        const QRect cell = option.rect;
        // The thumbnail box is centred across the cell and starts kPadding below the cell's top.
        const QRect box(cell.left() + (cell.width() - TFramesList::kThumbWidth) / 2,
                        cell.top() + kPadding, TFramesList::kThumbWidth, TFramesList::kThumbHeight);
        painter->fillRect(cell, Qt::white);
        // A soft shadow below and to the right of the thumbnail.
        for (int offset = 4; offset >= 1; --offset)
            painter->fillRect(box.translated(offset, offset), QColor(0, 0, 0, 14));
        painter->fillRect(box, Qt::white);
        const bool enabled = option.state.testFlag(QStyle::State_Enabled);
        const QString path = index.data(kPathRole).toString();
        const QImage thumb = FList->Thumbnail(path);
        if (!thumb.isNull()) {
            // The picture is fitted inside the box less 2 px on each side and keeps its aspect
            // ratio.
            QRect target(QPoint(),
                         thumb.size().scaled(box.size() - QSize(4, 4), Qt::KeepAspectRatio));
            target.moveCenter(box.center());
            painter->setOpacity(enabled ? 1.0 : 0.5);
            painter->drawImage(target, thumb);
            painter->setOpacity(1.0);
        } else if (!FList->ThumbnailPending(path)) {
            painter->setPen(Qt::gray);
            painter->drawText(box, Qt::AlignCenter, QStringLiteral("(no picture)"));
        }
        painter->setPen(QColor(200, 200, 200));
        painter->drawRect(box.adjusted(2, 2, -3, -3));
        painter->setPen(Qt::black);
        painter->drawRect(box.adjusted(0, 0, -1, -1));
        if (option.state.testFlag(QStyle::State_Selected)) {
            QPen mark(Qt::red, kMarkWidth);
            mark.setJoinStyle(Qt::MiterJoin);
            painter->setPen(mark);
            // Drawn just outside the black border, so the 3 px pen does not cover the picture.
            painter->drawRect(box.adjusted(-2, -2, 1, 1));
        }
        const QRect text(box.left(), box.bottom() + 2, box.width(), kTextHeight);
        painter->setPen(enabled ? Qt::black : Qt::gray);
        // Eliding in the middle keeps both the start of the name and its extension visible.
        painter->drawText(text, Qt::AlignHCenter | Qt::AlignVCenter,
                          option.fontMetrics.elidedText(index.data(Qt::DisplayRole).toString(),
                                                        Qt::ElideMiddle, text.width()));
        painter->restore();
    }

private:
    TFramesList* FList;
};

} // namespace

TFramesList::TFramesList(QWidget* parent) : QListWidget(parent) {
    setObjectName(QStringLiteral("iemFrames"));
    setViewMode(QListView::ListMode);
    setFlow(QListView::TopToBottom);
    setWrapping(false);
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setFrameShape(QFrame::NoFrame);
    setItemDelegate(new TFrameDelegate(this));
    QPalette colours = palette();
    colours.setColor(QPalette::Base, Qt::white);
    setPalette(colours);
    // Every change in the selection updates FSelectionOrder through SelectionChanged.
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &TFramesList::SelectionChanged);
}

void TFramesList::AppendFrame(const QString& path) {
    // A file of the same name may have been rewritten (frames of a GIF extracted again).
    FThumbnails.remove(path);
    // A read still in flight for this path describes the old file, so it is marked stale and
    // ThumbnailLoaded discards its result.
    if (FPending.contains(path))
        FStale.insert(path);
    auto* item = new QListWidgetItem(QFileInfo(path).fileName());
    item->setData(kPathRole, path);
    item->setToolTip(path);
    addItem(item);
}

void TFramesList::ClearFrames() {
    // Emptied before clear() deletes the items, so the list keeps no pointers to deleted items.
    // The thumbnail cache is kept.
    FSelectionOrder.clear();
    clear();
}

QStringList TFramesList::FramePaths() const {
    QStringList paths;
    for (int i = 0; i < count(); ++i)
        paths << FramePath(i);
    return paths;
}

QString TFramesList::FramePath(int index) const {
    // index must lie within 0..count()-1.
    return item(index)->data(kPathRole).toString();
}

QList<int> TFramesList::SelectedInOrder() const {
    // Maps the remembered items to their current rows, so the indexes follow entries that have
    // moved.
    QList<int> indexes;
    for (QListWidgetItem* entry : FSelectionOrder)
        indexes << row(entry);
    return indexes;
}

void TFramesList::SelectionChanged(const QItemSelection& selected,
                                   const QItemSelection& deselected) {
    // Taking out, inserting and reselecting items emit selection changes that would reorder or
    // drop the remembered entries, so these are ignored while reordering.
    if (FReordering)
        return;
    for (const QModelIndex& index : deselected.indexes())
        FSelectionOrder.removeAll(item(index.row()));
    // An entry that is already remembered keeps its first place and is not added a second time.
    for (const QModelIndex& index : selected.indexes())
        if (QListWidgetItem* entry = item(index.row()); !FSelectionOrder.contains(entry))
            FSelectionOrder << entry;
    // Entries removed from the list leave the selection without being reported as deselected.
    FSelectionOrder.removeIf([this](QListWidgetItem* entry) { return row(entry) < 0; });
}

// Swaps the entry at from with its neighbour at to, keeping the selection on the entries.
void TFramesList::MoveEntry(int from, int to) {
    // A move out of range is ignored, for example an upward move of the entry in row 0 (to = -1).
    if (from < 0 || from >= count() || to < 0 || to >= count())
        return;
    FReordering = true;
    QListWidgetItem* entry = takeItem(from);
    // takeItem drops the entry's selection, and FReordering keeps that loss out of
    // FSelectionOrder.
    insertItem(to, entry);
    FReordering = false;
    Reselect();
}

void TFramesList::Reselect() {
    // Rebuilds the whole selection from the remembered items with ClearAndSelect; the flag keeps
    // the remembered order unchanged.
    FReordering = true;
    QItemSelection selection;
    for (QListWidgetItem* entry : FSelectionOrder) {
        const QModelIndex index = indexFromItem(entry);
        selection.select(index, index);
    }
    selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    FReordering = false;
}

void TFramesList::MoveUp() {
    // The indexes are taken once, before any move, in selection order.
    for (int index : SelectedInOrder())
        MoveEntry(index, index - 1);
}

void TFramesList::MoveDown() {
    const QList<int> indexes = SelectedInOrder();
    // Goes through the selection order backwards.
    for (auto index = indexes.crbegin(); index != indexes.crend(); ++index)
        MoveEntry(*index, *index + 1);
}

void TFramesList::MoveFirst() {
    if (FSelectionOrder.isEmpty())
        return;
    QListWidgetItem* first = FSelectionOrder.first();
    // Each round brings the first selected entry one place up; the bound is only a safeguard.
    for (int round = 0; row(first) > 0 && round < count(); ++round)
        MoveUp();
}

void TFramesList::MoveLast() {
    if (FSelectionOrder.isEmpty())
        return;
    auto highest = [this] {
        const QList<int> indexes = SelectedInOrder();
        return *std::max_element(indexes.begin(), indexes.end());
    };
    for (int round = 0; highest() < count() - 1 && round < count(); ++round)
        MoveDown();
}

// The items to delete are copied first. FReordering keeps SelectionChanged from running while the
// items are being deleted.
void TFramesList::DeleteSelected() {
    const QList<QListWidgetItem*> doomed = FSelectionOrder;
    FSelectionOrder.clear();
    FReordering = true;
    for (QListWidgetItem* entry : doomed)
        delete takeItem(row(entry));
    FReordering = false;
}

void TFramesList::keyPressEvent(QKeyEvent* event) {
    const Qt::KeyboardModifiers modifiers =
        event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    const int key = event->key();
    if (key == Qt::Key_Delete && modifiers == Qt::NoModifier) {
        // Delete only signals; the owner decides whether anything is removed.
        emit DeleteKeyPressed();
        return;
    }
    if (key == Qt::Key_Up || key == Qt::Key_Down) {
        if (modifiers == Qt::ControlModifier) {
            if (key == Qt::Key_Up)
                emit MoveUpKeyPressed();
            else
                emit MoveDownKeyPressed();
            return;
        }
        // Ctrl with Shift or Alt does nothing, rather than the view's own selection moves.
        if (modifiers.testFlag(Qt::ControlModifier))
            return;
    }
    // Every other key keeps the view's own handling.
    QListWidget::keyPressEvent(event);
}

// ---- thumbnails -----------------------------------------------------------------------------

QImage TFramesList::Thumbnail(const QString& path) const {
    const auto cached = FThumbnails.constFind(path);
    if (cached != FThumbnails.constEnd())
        return *cached;
    // On a cache miss a read starts and a null image is returned; the delegate then paints an
    // empty box.
    StartThumbnail(path);
    return {};
}

void TFramesList::StartThumbnail(const QString& path) const {
    // An empty path, or a read already in flight, starts no second read.
    if (path.isEmpty() || FPending.contains(path))
        return;
    FPending.insert(path);
    // Thumbnail is const because paint calls it, yet the list must parent the watcher and receive
    // its signal.
    auto* self = const_cast<TFramesList*>(this);
    auto* watcher = new QFutureWatcher<QImage>(self);
    // The handler runs on the GUI thread because its context object lives there. The watcher is
    // deleted afterwards with deleteLater.
    connect(watcher, &QFutureWatcher<QImage>::finished, self, [self, watcher, path] {
        self->ThumbnailLoaded(path, watcher->result());
        watcher->deleteLater();
    });
    watcher->setFuture(QtConcurrent::run(ReadThumbnail, path));
}

void TFramesList::ThumbnailLoaded(const QString& path, const QImage& image) {
    FPending.remove(path);
    // A picture read before its file was written again is dropped; the next paint reads anew.
    if (!FStale.remove(path))
        FThumbnails.insert(path, image);
    // Repaints so that the delegate picks up the new thumbnail.
    viewport()->update();
}

// ---- GIF frames -------------------------------------------------------------------------------

QStringList ExtractGifFramesWithProgress(QWidget* parent, const QString& gifFile) {
    // There is no cancel button. The range stays 0..1 until the callback reports a total.
    QProgressDialog progress(
        QStringLiteral("Extracting the frames of %1").arg(QFileInfo(gifFile).fileName()), QString(),
        0, 1, parent);
    progress.setWindowTitle(kApplicationTitle);
    progress.setWindowModality(Qt::WindowModal);
    progress.setCancelButton(nullptr);
    // The window appears only when the extraction lasts longer than 400 ms.
    progress.setMinimumDuration(400);
    progress.setAutoClose(false);
    progress.setValue(0);
    const TGifExtraction extraction =
        ExtractGifFramesReporting(gifFile, [&progress](int done, int total) {
            // The maximum is kept at 1 or more, because a 0..0 range would turn the bar into a
            // busy indicator.
            progress.setMaximum(std::max(total, 1));
            progress.setValue(done); // window-modal: also keeps the window painted and responsive
            return true;
        });
    // An error is shown, but whatever frames were produced are still returned.
    if (!extraction.error.isEmpty())
        Dialogs().Error(parent, extraction.error);
    return extraction.frames;
}
