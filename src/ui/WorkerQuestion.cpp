#include "ui/WorkerQuestion.h"

#include <QMetaObject>

namespace korvo {

WorkerQuestion::WorkerQuestion(Ask ask, QObject* parent) : QObject(parent), m_ask(std::move(ask)) {}

WorkerQuestion::~WorkerQuestion()
{
    decline();
}

bool WorkerQuestion::askAndWait(const QString& title, const QString& text)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    const quint64 id = ++m_id;
    m_state = State::Waiting;
    // Queued to the interface thread, where this object lives; it runs there
    // once the worker waits (or finds the question already declined).
    QMetaObject::invokeMethod(
        this, [this, id, title, text] { show(id, title, text); }, Qt::QueuedConnection);
    m_answered.wait(lock, [this] { return m_state != State::Waiting; });
    const bool yes = m_state == State::Yes;
    m_state = State::Idle;
    return yes;
}

void WorkerQuestion::show(quint64 id, const QString& title, const QString& text)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (id != m_id || m_state != State::Waiting)
            return;  // declined before it could be shown
    }
    // The user's answer; a decline() that came meanwhile (Cancel, closing) wins.
    answer(id, m_ask(title, text));
}

void WorkerQuestion::answer(quint64 id, bool yes)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (id != m_id || m_state != State::Waiting)
        return;
    m_state = yes ? State::Yes : State::No;
    m_answered.notify_all();
}

void WorkerQuestion::decline()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_state != State::Waiting)
        return;
    m_state = State::No;
    m_answered.notify_all();
}

bool WorkerQuestion::isWaiting() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_state == State::Waiting;
}

} // namespace korvo
