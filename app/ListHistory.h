#pragma once

// The list's undo history. Each user action that changes the list (add, remove, clear, sort,
// reverse, drag, move) is kept as one step: the list and its selected row before and after it.
// Whole lists are kept: the paths share their text, and a step shares its list with the next
// one, so a step costs one pointer-sized slot a path, and undoing restores exactly what the user
// saw whatever the action did. Old steps go first when the history holds too many paths.

#include <deque>
#include <QObject>
#include <QStringList>

class QAbstractItemView;
namespace doclist {
class DocumentList;
}

namespace app {

class ListHistory : public QObject {
    Q_OBJECT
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
    // Whatever could be redone is dropped.
    void keep(const QString& text, const State& before);

    // Nothing is undone or redone while a step is still being made.
    void undo();
    void redo();
    bool canUndo() const { return done_ > 0; }
    bool canRedo() const { return done_ < steps_.size(); }
    // The name of the step Undo or Redo would take back or make again; empty when none.
    QString undoText() const;
    QString redoText() const;
    int stepCount() const { return static_cast<int>(steps_.size()); }

signals:
    void changed();

private:
    struct Change {
        QString text;
        State before;
        State after;
    };
    // Puts back `state`, list and selection.
    void restore(const State& state);
    void dropOldSteps();

    doclist::DocumentList& list_;
    QAbstractItemView& view_;
    std::deque<Change> steps_;
    // Steps before this one are done and can be undone; from it on they can be redone.
    std::size_t done_ = 0;
    int openSteps_ = 0;
};

} // namespace app
