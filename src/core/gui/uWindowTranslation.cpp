/*
 * Registers language-file setters with the translator registry in uLanguage for names that plain
 * Qt properties do not cover. "Items" fills combo boxes and list widgets, "Lines" fills plain and
 * rich text edits, and "Caption" renames the tab that shows a page. "Left", "Top", "Width" and
 * "Height" move or resize any widget. Each registration pairs a type test on the object with a
 * setter that receives the value already converted to the translator's kind.
 * RegisterWidgetTranslators must run before TranslateWindow; until then these names reach only the
 * Qt-property fallback in setProperty.
 */
#include "core/gui/uWindowTranslation.h"

#include "core/uLanguage.h"

#include <QComboBox>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTextEdit>

namespace {

template <typename W> bool is(const QObject* object) {
    return qobject_cast<const W*>(object) != nullptr;
}

// The tab widget that shows page as one of its tabs, or none.
QTabWidget* tabOf(const QObject* page) {
    // A page shown as a tab sits in a QStackedWidget whose parent is the QTabWidget. A page in a
    // stacked widget outside any tab widget gets null from the cast, as does a page without a
    // parent.
    const QObject* stack = page->parent();
    return stack && is<QStackedWidget>(stack) ? qobject_cast<QTabWidget*>(stack->parent())
                                              : nullptr;
}

// Items are replaced without change signals, keeping the selected position where it still exists.
void setListItems(QObject* object, const QVariant& value) {
    const QStringList items = value.toStringList();
    // The blocker holds back the change signals that clear, addItems and the new current index
    // would emit, until it leaves scope at the end of the function.
    const QSignalBlocker blocker(object);
    if (auto* combo = qobject_cast<QComboBox*>(object)) {
        const int current = combo->currentIndex();
        combo->clear();
        combo->addItems(items);
        // qMin keeps the old position inside the new count. Row 4 with three new items becomes 2,
        // an empty list gives -1 (no selection), and a previous -1 stays -1.
        combo->setCurrentIndex(qMin(current, combo->count() - 1));
    } else if (auto* list = qobject_cast<QListWidget*>(object)) {
        const int current = list->currentRow();
        list->clear();
        list->addItems(items);
        list->setCurrentRow(qMin(current, list->count() - 1));
    }
}

void setLines(QObject* object, const QVariant& value) {
    const QString text = value.toStringList().join(QLatin1Char('\n'));
    if (auto* plain = qobject_cast<QPlainTextEdit*>(object))
        plain->setPlainText(text);
    else
        qobject_cast<QTextEdit*>(object)->setPlainText(text);
}

void setTabCaption(QObject* object, const QVariant& value) {
    QTabWidget* tabs = tabOf(object);
    // tabOf is not null here because the "Caption" translator's accepts test is the same call;
    // indexOf finds the page's own tab.
    tabs->setTabText(tabs->indexOf(static_cast<QWidget*>(object)), value.toString());
}

using TGeometrySetter = void (*)(QWidget*, int);

// Each entry changes one coordinate and keeps the others from the widget's current geometry.
// Left=10 on a widget at (3, 7) moves it to (10, 7).
const struct {
    const char* property;
    TGeometrySetter set;
} kGeometry[] = {
    {"Left", [](QWidget* w, int v) { w->move(v, w->y()); }},
    {"Top", [](QWidget* w, int v) { w->move(w->x(), v); }},
    {"Width", [](QWidget* w, int v) { w->resize(v, w->height()); }},
    {"Height", [](QWidget* w, int v) { w->resize(w->width(), v); }},
};

} // namespace

void RegisterWidgetTranslators() {
    // The static flag turns repeated calls into no-ops; each extra call would otherwise append
    // another copy of every translator to the registry.
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    RegisterPropertyTranslator(
        {QStringLiteral("Items"), tk_List,
         [](const QObject* o) { return is<QComboBox>(o) || is<QListWidget>(o); }, setListItems});
    RegisterPropertyTranslator(
        {QStringLiteral("Lines"), tk_List,
         [](const QObject* o) { return is<QPlainTextEdit>(o) || is<QTextEdit>(o); }, setLines});
    RegisterPropertyTranslator({QStringLiteral("Caption"), tk_Text,
                                [](const QObject* o) { return tabOf(o) != nullptr; },
                                setTabCaption});
    for (const auto& geometry : kGeometry) {
        // The function pointer is captured by value, so each of the four registered setters keeps
        // its own entry's function.
        const TGeometrySetter set = geometry.set;
        RegisterPropertyTranslator(
            {QString::fromLatin1(geometry.property), tk_Integer,
             [](const QObject* o) { return o->isWidgetType(); },
             [set](QObject* o, const QVariant& v) { set(static_cast<QWidget*>(o), v.toInt()); }});
    }
}
