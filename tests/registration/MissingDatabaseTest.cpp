// The database folder removed while the program runs, and a copy put back: the examinee window's
// add is refused with the folder named as missing, and once it is back the same add stores, into
// the copy, without a restart.
#include "tests/registration/PatientWindow.h"
#include "tests/support/RefusalNotes.h"

#include <QTemporaryDir>

using namespace widgets;

namespace {

class MissingDatabase : public PatientWindowTest
{
};

} // namespace

// The removed folder was taken for a read-only one, and once a copy was back every store was
// still refused until the program was started again, though the box said no restart was needed.
TEST_F(MissingDatabase, IsNamedAsMissingAndAStoreSucceedsOnceItIsBack)
{
    AddSchool("North");
    const QString folder = program.Database().HostFolder();
    QTemporaryDir aside;
    const QString away = aside.filePath("database");
    InWindow([&] {
        NewExaminee("Taro", "Yamada", "20080401");
        Choose(PatientForm->SexComboBox, 0);
        ASSERT_TRUE(QDir().rename(folder, away));
        Script().Expect(BoxKind::Error,
                        "受診者テーブルに追加できませんでした。(-1)" +
                            MissingNote("データベースのフォルダー\"C:\\kvr\\database\"がありません。"));
        QTest::mouseClick(PatientForm->AddButton, Qt::LeftButton);
        ASSERT_TRUE(PatientForm->AddButton->isEnabled());
        ASSERT_TRUE(QDir().mkpath(folder));
        ASSERT_TRUE(QFile::copy(away + "/kvr.sqlite3", folder + "/kvr.sqlite3"));
        QTest::mouseClick(PatientForm->AddButton, Qt::LeftButton);
        EXPECT_FALSE(PatientForm->AddButton->isEnabled());
    });
    EXPECT_EQ(Scalar("SELECT Name0 FROM Patient2Table;"), "Yamada");
}
