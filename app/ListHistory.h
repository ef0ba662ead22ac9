#pragma once

// The list's undo history. Each user action that changes the list (add, remove, clear, sort,
// reverse, drag, move) is kept as one step: the list and its selected row before and after it.
// Whole lists are kept because the paths share their text, so a step of a thousand paths costs a
// few kilobytes, and undoing restores exactly what the user saw whatever the action did.

#include <QStringList>
#include <QUndoStack>

class QAbstractItemView;
namespace doclist {
class DocumentList;
}

namespace app {

class ListHistory {
public:
    // The list as the user sees it: its paths and the selected row (-1 for none).
    struct State {
        QStringList paths;
        int selectedRow = -1;
    };

    ListHistory(doclist::DocumentList& list, QAbstractItemView& view);

    // Keeps what the list went through between its construction and its end as one step named
    // `text`. Steps opened inside another one (a drag while a folder is walked) join the outer.
    class Step {
    public:
        Step(ListHistory& history, QString text);
        ~Step();
        Step(const Step&) = delete;
        Step& operator=(const Step&) = delete;

    private:
        ListHistory& history_;
        QString text_;
        State before_;
    };

    State current() const;
    // A step from `before` to the list as it is now, unless nothing changed or a step is open.
    void keep(const QString& text, const State& before);
    // Puts back `state`, list and selection.
    void restore(const State& state);
    // Nothing is undone or redone while a step is still being made.
    void undo();
    void redo();

    QUndoStack& stack() { return stack_; }

private:
    doclist::DocumentList& list_;
    QAbstractItemView& view_;
    QUndoStack stack_;
    int openSteps_ = 0;
};

} // namespace app
