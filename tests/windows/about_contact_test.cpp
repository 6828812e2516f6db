// The developer's address in the About window: the project's own one, and
// whole in its place on the picture.

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QTest>

#include "app_identity.h"
#include "tests/support/find_control.h"
#include "windows/about_form.h"

namespace tambly {
namespace {

using testing::Find;

struct NoBeep : AlertSound {
    void Beep() override {}
};

TEST(AboutContact, ShowsAndCopiesTheProjectsAddress) {
    TForm4 form(nullptr, std::make_unique<NoBeep>());
    form.ShowAbout();
    QLabel* address = Find<QLabel>(form, "Label4");
    EXPECT_EQ(address->text().toStdString(), std::string(kContactAddress));

    QTest::mouseDClick(address, Qt::LeftButton);
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), std::string(kContactAddress));
}

// An address a player can write to has a name and a domain; the domains kept
// for examples and tests (RFC 2606, RFC 6761) never reach anyone.
TEST(AboutContact, AddressIsNoPlaceholder) {
    const QString address = QLatin1String(kContactAddress);
    const qsizetype at = address.indexOf(u'@');
    ASSERT_GT(at, 0) << address.toStdString();
    EXPECT_EQ(address.count(u'@'), 1);
    const QString domain = address.mid(at + 1).toLower();
    EXPECT_TRUE(domain.contains(u'.')) << domain.toStdString();
    for (const char* reserved : {"example", "example.com", "example.net", "example.org", "test",
                                 "invalid", "localhost", "local"}) {
        const QString name = QLatin1String(reserved);
        EXPECT_FALSE(domain == name || domain.endsWith(u'.' + name))
            << domain.toStdString() << " is kept for " << reserved;
    }
}

// The address stands right of the developer's name and ends inside the window.
TEST(AboutContact, AddressIsWholeBesideTheName) {
    TForm4 form(nullptr, std::make_unique<NoBeep>());
    const QRect name = Find<QLabel>(form, "Label3")->geometry();
    const QRect address = Find<QLabel>(form, "Label4")->geometry();
    EXPECT_LT(name.right(), address.left());
    EXPECT_LE(address.right(), form.width() - 1);
}

}  // namespace
}  // namespace tambly
