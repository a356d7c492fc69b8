#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <condition_variable>
#include <functional>
#include <mutex>

namespace korvo {

// A question that a worker thread puts to the user in the middle of its run
// (before it destroys anything, or the size a dump should read) and waits
// for. The question itself is asked on the interface thread, through the
// tab's question seam; the worker thread only waits. The interface thread
// never waits for the worker while a question is open: decline() answers at
// once (No, or a choice's escape answer), so Cancel, closing the window and
// the tab's end never meet a worker that waits.
class WorkerQuestion : public QObject {
public:
    using Ask = std::function<bool(const QString& title, const QString& text)>;
    using Choose = std::function<int(const QString& title, const QString& text, const QStringList& answers,
                                     int preferred, int escape)>;
    WorkerQuestion(Ask ask, Choose choose, QObject* parent);
    ~WorkerQuestion() override;

    // On a worker thread: asks on the interface thread and waits for the
    // answer; true for Yes. A decline() before or during the question is No.
    bool askAndWait(const QString& title, const QString& text);
    // On a worker thread: a choice among `answers`; the index chosen, or
    // `escape` when declined.
    int chooseAndWait(const QString& title, const QString& text, const QStringList& answers, int preferred,
                      int escape);
    // On the interface thread: the open question, if any, is answered No.
    void decline();
    // A worker waits for an answer.
    bool isWaiting() const;

private:
    // Puts `question` to the user on the interface thread and waits; `declined`
    // is the answer when decline() comes first.
    int waitFor(std::function<int()> question, int declined);
    // On the interface thread: asks question `id`, unless it was declined meanwhile.
    void show(quint64 id, const std::function<int()>& question);
    void answer(quint64 id, int value);

    Ask m_ask;
    Choose m_choose;
    mutable std::mutex m_mutex;
    std::condition_variable m_answered;
    bool m_waiting = false;
    bool m_done = false;
    int m_answer = 0;
    int m_declined = 0;
    quint64 m_id = 0;
};

} // namespace korvo
