#pragma once

#include <QObject>
#include <QString>

#include <condition_variable>
#include <functional>
#include <mutex>

namespace korvo {

// A Yes/No question that a worker thread puts to the user in the middle of
// its run (before it destroys anything) and waits for. The question itself
// is asked on the interface thread, through `ask` (the tab's question seam);
// the worker thread only waits. The interface thread never waits for the
// worker while a question is open: decline() answers No at once, so Cancel,
// closing the window and the tab's end never meet a worker that waits.
class WorkerQuestion : public QObject {
public:
    using Ask = std::function<bool(const QString& title, const QString& text)>;
    WorkerQuestion(Ask ask, QObject* parent);
    ~WorkerQuestion() override;

    // On a worker thread: asks on the interface thread and waits for the
    // answer; true for Yes. A decline() before or during the question is No.
    bool askAndWait(const QString& title, const QString& text);
    // On the interface thread: the open question, if any, is answered No.
    void decline();
    // A worker waits for an answer.
    bool isWaiting() const;

private:
    enum class State { Idle, Waiting, Yes, No };
    // On the interface thread: asks question `id`, unless it was declined meanwhile.
    void show(quint64 id, const QString& title, const QString& text);
    void answer(quint64 id, bool yes);

    Ask m_ask;
    mutable std::mutex m_mutex;
    std::condition_variable m_answered;
    State m_state = State::Idle;
    quint64 m_id = 0;
};

} // namespace korvo
