#include "icon.h"

#include <QColor>
#include <QSet>
#include <QTest>

// Each program's icon: Swapflow's at 16 and 32 pixels the programs' first
// images (kept in packaging/), at every other size the same design; Pickflow's
// the same square with its own mark.
class Test_Icon : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void own_images_data();
    void own_images();
    void every_size_data();
    void every_size();
    void programs_differ_at_every_size_data();
    void programs_differ_at_every_size();
};

void Test_Icon::own_images_data() {
    QTest::addColumn<int>("size");
    QTest::newRow("16 px") << 16;
    QTest::newRow("32 px") << 32;
}

void Test_Icon::own_images() {
    QFETCH(int, size);
    const QImage kept(QStringLiteral(PACKAGING_DIR "/swapflow_%1.png").arg(size));
    QVERIFY(!kept.isNull());
    QCOMPARE(
        Trainer_Icon_Picture(Icon_Mark::Triangle_Down, size).convertToFormat(QImage::Format_RGB32),
        kept.convertToFormat(QImage::Format_RGB32));
}

void Test_Icon::every_size_data() {
    QTest::addColumn<Icon_Mark>("mark");
    QTest::addColumn<int>("size");
    for (const auto& [program, mark] : {std::pair{"Swapflow", Icon_Mark::Triangle_Down},
                                        std::pair{"Pickflow", Icon_Mark::Triangle_Right}}) {
        for (const int size : Icon_Sizes) {
            QTest::addRow("%s %d px", program, size) << mark << size;
        }
    }
}

// Square, in the four greys only (no blur at any size), raised: light at
// the top left, black at the bottom right, the face in the middle above the
// triangle, and the triangle's engraving in shadow along its top edge.
void Test_Icon::every_size() {
    QFETCH(Icon_Mark, mark);
    QFETCH(int, size);
    const QImage image = Trainer_Icon_Picture(mark, size);
    QCOMPARE(image.size(), QSize(size, size));
    const QSet<QRgb> greys = {qRgb(255, 255, 255), qRgb(192, 192, 192), qRgb(128, 128, 128),
                              qRgb(0, 0, 0)};
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            QVERIFY2(greys.contains(image.pixel(x, y) | 0xFF000000u),
                     qPrintable(QStringLiteral("pixel %1, %2").arg(x).arg(y)));
        }
    }
    QCOMPARE(QColor(image.pixel(0, 0)), QColor(Qt::white));
    QCOMPARE(QColor(image.pixel(size - 1, size - 1)), QColor(Qt::black));
    QCOMPARE(QColor(image.pixel(size / 2, size / 8)), QColor(192, 192, 192));
    bool shadow = false;
    for (int y = size / 4; y < size / 2; ++y) {
        shadow = shadow || QColor(image.pixel(size / 2, y)) == QColor(128, 128, 128);
    }
    QVERIFY(shadow);
}

// The two programs tell apart in the task switcher: their icons differ at
// every size, and a window's icon holds its own program's images.
void Test_Icon::programs_differ_at_every_size_data() {
    QTest::addColumn<int>("size");
    for (const int size : Icon_Sizes) {
        QTest::addRow("%d px", size) << size;
    }
}

void Test_Icon::programs_differ_at_every_size() {
    QFETCH(int, size);
    QVERIFY(Trainer_Icon_Picture(Icon_Mark::Triangle_Down, size) !=
            Trainer_Icon_Picture(Icon_Mark::Triangle_Right, size));
}

QTEST_GUILESS_MAIN(Test_Icon)
#include "test_icon.moc"
