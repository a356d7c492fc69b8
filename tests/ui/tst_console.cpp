// The log console: its look, the separator rule, and a view that follows new
// lines only while it stands at the bottom.

#include "ui/Console.h"

#include <QScrollBar>
#include <QTextEdit>
#include <QtTest>

using namespace korvo;

class TestConsole : public QObject {
    Q_OBJECT

private slots:
    void consoleLook();
    void separatorIsARule();
    void viewFollowsOnlyAtBottom();
};

void TestConsole::consoleLook()
{
    Console console;
    // The same blue is expected in all three colour groups, because a palette keeps a brush per
    // group: set for Active alone, it would vanish when the window loses focus.
    const QColor blue(0x70, 0x92, 0xBE);
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        QCOMPARE(console.palette().brush(group, QPalette::Base).color(), blue);
        QCOMPARE(console.palette().brush(group, QPalette::Base).style(), Qt::SolidPattern);
        // Only the Base role is changed.
        QCOMPARE(console.palette().color(group, QPalette::Text), QTextEdit().palette().color(group, QPalette::Text));
    }
    QCOMPARE(console.font().family(), QStringLiteral("Courier"));
    QCOMPARE(console.font().pointSize(), 9);
    QVERIFY(console.isReadOnly());
    QCOMPARE(console.minimumWidth(), 400);
}

void TestConsole::separatorIsARule()
{
    Console console;
    console.append(QStringLiteral("line one"));
    console.appendSeparator();
    console.append(QStringLiteral("<b>bold</b> start"));
    // The HTML must hold a rule while the plain text shows no tags, which proves that the markup
    // was parsed and not inserted as typed.
    QVERIFY(console.toHtml().contains(QStringLiteral("<hr")));
    QVERIFY(!console.toPlainText().contains(QStringLiteral("<hr>")));
    QVERIFY(!console.toPlainText().contains(QStringLiteral("<b>")));
    QVERIFY(console.toPlainText().contains(QStringLiteral("bold start")));
    QVERIFY(console.toPlainText().startsWith(QStringLiteral("line one")));
}

void TestConsole::viewFollowsOnlyAtBottom()
{
    Console console;
    // At 120 pixels high, 100 lines cannot fit, so a scroll range exists to test.
    console.resize(400, 120);
    console.show();
    QVERIFY(QTest::qWaitForWindowExposed(&console));
    for (int i = 0; i < 100; ++i)
        console.append(QStringLiteral("line %1").arg(i));
    QScrollBar* bar = console.verticalScrollBar();
    QVERIFY(bar->maximum() > 0);
    QCOMPARE(bar->value(), bar->maximum());

    // The maximum has to grow as well; otherwise standing at the bottom would prove nothing about
    // following new lines.
    const int before = bar->maximum();
    for (int i = 0; i < 50; ++i)
        console.append(QStringLiteral("more %1").arg(i));
    QVERIFY(bar->maximum() > before);
    QCOMPARE(bar->value(), bar->maximum());

    // Position 10 is a reader who has scrolled up: 50 more lines raise the maximum, yet the value
    // must stay exactly 10.
    bar->setValue(10);
    const int maxBefore = bar->maximum();
    for (int i = 0; i < 50; ++i)
        console.append(QStringLiteral("later %1").arg(i));
    QVERIFY(bar->maximum() > maxBefore);
    QCOMPARE(bar->value(), 10);
}

QTEST_MAIN(TestConsole)
#include "tst_console.moc"
