// Qt's own texts in the chosen language: with our Chinese or Japanese
// catalogue beside the program, Qt's catalogue of that language is loaded too,
// so standard buttons and the file dialog follow; with none, all stays English.

#include "app/Startup.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTranslator>
#include <QtTest>

using namespace korvo;

class TestQtCatalogue : public QObject {
    Q_OBJECT
private slots:
    void standardTexts_data();
    void standardTexts();
};

void TestQtCatalogue::standardTexts_data()
{
    QTest::addColumn<QString>("ours");      // our catalogue beside the program, or none
    QTest::addColumn<QString>("qtName");    // Qt's catalogue it brings
    QTest::addColumn<QString>("save");      // the standard Save button
    QTest::addColumn<QString>("lookIn");    // the file dialog's folder label
    QTest::newRow("Chinese") << "rurevur_chs.qm" << "qtbase_zh_CN" << QString::fromUtf8("保存")
                             << QString::fromUtf8("查找范围：");
    QTest::newRow("Japanese") << "rurevur_jpn.qm" << "qtbase_ja" << QString::fromUtf8("保存")
                              << QString::fromUtf8("アドレス:");
    QTest::newRow("English") << "" << "" << "Save" << "Look in:";
}

void TestQtCatalogue::standardTexts()
{
    QFETCH(QString, ours);
    QFETCH(QString, qtName);
    QFETCH(QString, save);
    QFETCH(QString, lookIn);
    QTemporaryDir appDir;
    QVERIFY(appDir.isValid());
    if (!ours.isEmpty())
        QVERIFY(QFile::copy(QStringLiteral(KORVO_CATALOGUE_DIR) + QLatin1Char('/') + ours, appDir.filePath(ours)));
    QCOMPARE(qtCatalogueName(chooseCatalogue(appDir.path())), qtName);

    QTranslator qt;
    QTranslator translator;
    QCOMPARE(installQtCatalogue(qt, appDir.path()), !ours.isEmpty());
    installCatalogue(translator, appDir.path());

    QDialogButtonBox box(QDialogButtonBox::Save | QDialogButtonBox::Cancel);
    const QString saveText = box.button(QDialogButtonBox::Save)->text();
    QFileDialog dialog(nullptr, QStringLiteral("x"), appDir.path());
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    QStringList labels;
    for (const QLabel* label : dialog.findChildren<QLabel*>())
        labels << label->text();
    QCoreApplication::removeTranslator(&translator);
    QCoreApplication::removeTranslator(&qt);

    QCOMPARE(saveText, save);
    QVERIFY2(labels.contains(lookIn), qPrintable(labels.join(QLatin1Char('|'))));
}

QTEST_MAIN(TestQtCatalogue)
#include "tst_qtcatalogue.moc"
