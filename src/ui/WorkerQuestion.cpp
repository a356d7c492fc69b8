#include "ui/WorkerQuestion.h"

#include <QMetaObject>

namespace korvo {

WorkerQuestion::WorkerQuestion(Ask ask, Choose choose, QObject* parent)
    : QObject(parent), m_ask(std::move(ask)), m_choose(std::move(choose))
{
}

WorkerQuestion::~WorkerQuestion()
{
    decline();
}

bool WorkerQuestion::askAndWait(const QString& title, const QString& text)
{
    return waitFor([this, title, text] { return m_ask(title, text) ? 1 : 0; }, 0) == 1;
}

int WorkerQuestion::chooseAndWait(const QString& title, const QString& text, const QStringList& answers,
                                  int preferred, int escape)
{
    return waitFor([this, title, text, answers, preferred, escape] {
        return m_choose(title, text, answers, preferred, escape);
    }, escape);
}

int WorkerQuestion::waitFor(std::function<int()> question, int declined)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    const quint64 id = ++m_id;
    m_waiting = true;
    m_done = false;
    m_declined = declined;
    // Queued to the interface thread, where this object lives; it runs there
    // once the worker waits (or finds the question already declined).
    QMetaObject::invokeMethod(
        this, [this, id, question] { show(id, question); }, Qt::QueuedConnection);
    m_answered.wait(lock, [this] { return m_done; });
    m_waiting = false;
    return m_answer;
}

void WorkerQuestion::show(quint64 id, const std::function<int()>& question)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (id != m_id || !m_waiting || m_done)
            return;  // declined before it could be shown
    }
    // The user's answer; a decline() that came meanwhile (Cancel, closing) wins.
    answer(id, question());
}

void WorkerQuestion::answer(quint64 id, int value)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (id != m_id || !m_waiting || m_done)
        return;
    m_answer = value;
    m_done = true;
    m_answered.notify_all();
}

void WorkerQuestion::decline()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_waiting || m_done)
        return;
    m_answer = m_declined;
    m_done = true;
    m_answered.notify_all();
}

bool WorkerQuestion::isWaiting() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_waiting && !m_done;
}

} // namespace korvo
