#include "bubble_stepper.h"
#include "bubble_table.h"
#include "selection_stepper.h"
#include "selection_table.h"
#include "window_fixture.h"

#include <QAccessible>
#include <QFileInfo>

#include <functional>

Q_DECLARE_METATYPE(const Program_Table*)

namespace {

using Make_Stepper = std::function<std::unique_ptr<Stepper>()>;

const Data_Files Sets = {{QStringLiteral("t312.txt"), "3\r\n1\r\n2\r\n"}};

}  // namespace

// What a keyboard user and a screen reader meet in either window.
class Test_Window_Reach : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<Window_Fixture> f_;

    static void Add_Programs() {
        QTest::addColumn<const Program_Table*>("table");
        QTest::addColumn<Make_Stepper>("make_stepper");
        QTest::newRow("Swapflow") << &Bubble_Table() << Make_Stepper([] {
            return std::make_unique<Bubble_Stepper>();
        });
        QTest::newRow("Pickflow") << &Selection_Table() << Make_Stepper([] {
            return std::make_unique<Selection_Stepper>();
        });
    }
    Window_Fixture& Open() {
        QFETCH(const Program_Table*, table);
        QFETCH(Make_Stepper, make_stepper);
        f_ = std::make_unique<Window_Fixture>(*table, make_stepper(), Sets);
        return *f_;
    }

private Q_SLOTS:
    void initTestCase() { Use_Standard_Look(); }
    void cleanup() {
        f_.reset();
        Close_All_Windows();
    }

    // Start-up is run control's, so a window built on a control that has not
    // started shows the table's own look and leaves the data folder alone.
    void building_a_view_writes_nothing_data() { Add_Programs(); }
    void building_a_view_writes_nothing() {
        QFETCH(const Program_Table*, table);
        QFETCH(Make_Stepper, make_stepper);
        QTemporaryDir dir;
        const QString data = dir.path() + QStringLiteral("/Data");
        const std::unique_ptr<Stepper> stepper = make_stepper();
        Run_Control control(*table, *stepper, Data_Folder(data));
        {
            Trainer_Window window(control);
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            QCOMPARE(window.findChild<QLabel*>(QStringLiteral("Label4"))->text(),
                     QStringLiteral("Label4"));
        }
        QVERIFY(!QFileInfo::exists(data));
    }
};

QTEST_MAIN(Test_Window_Reach)
#include "test_window_reach.moc"
