/*
 * Checks how desktopAddress turns text into an address or refuses it, and how openWithDesktop
 * hands an accepted address on. A table pairs each text with the address it must become, and a
 * second test resolves a relative path. The opening tests register a Receptor as the https handler
 * of QDesktopServices. With DesktopOpenSeam disarmed, the address reaches that handler; with it
 * armed, the seam records the address and returns the answer it was armed with, and nothing
 * reaches the handler. Each test arms the seam again and unsets the handler before it ends.
 */
#include "platform/shell/DesktopOpen.h"

#include <gtest/gtest.h>
#include <QDesktopServices>
#include <QDir>
#include <QObject>

namespace {

using platform::shell::desktopAddress;
using platform::shell::DesktopOpenSeam;
using platform::shell::openWithDesktop;

// Stands for the desktop's handler of a scheme: what reached it.
class Receptor : public QObject {
    Q_OBJECT

public:
    // Every address delivered to the handler, in arrival order; the tests check its size to count
    // how many addresses got through.
    std::vector<QUrl> recebidos;

public slots:
    // QDesktopServices calls this slot by the name given to setUrlHandler, so the name and the
    // "abre" strings must stay in step.
    void abre(const QUrl& url) { recebidos.push_back(url); }
};

TEST(DesktopAddress, TextsBecomeTheAddressesTheyStandFor) {
    const struct {
        QString texto;
        QString endereco;  // empty: refused
    } casos[] = {
        {QStringLiteral("/opt/kormov/PDF/Fatura 01#2.PDF"),
         QStringLiteral("file:///opt/kormov/PDF/Fatura 01%232.PDF")},
        {QStringLiteral("  /tmp/a;rm -rf ~.pdf "), QStringLiteral("file:///tmp/a;rm -rf ~.pdf")},
        {QStringLiteral("https://www.example.com/pdf/instalar?versao=1&x=2"),
         QStringLiteral("https://www.example.com/pdf/instalar?versao=1&x=2")},
        {QStringLiteral("HTTP://example.com/"), QStringLiteral("http://example.com/")},
        {QStringLiteral("ftp://127.0.0.1/pub/a.zip"), QStringLiteral("ftp://127.0.0.1/pub/a.zip")},
        {QStringLiteral("file:///tmp/x.pdf"), QStringLiteral("file:///tmp/x.pdf")},
        {QStringLiteral("javascript://%0Aalert(1)"), QString()},
        {QStringLiteral("smb://servidor/partilha"), QString()},
        {QStringLiteral("http://exa mple.com/"), QString()},
        {QString(), QString()},
        {QStringLiteral("   "), QString()},
    };
    // Both sides go through QUrl and FullyEncoded, so how a literal is written doesn't matter; for
    // example, the "#" in the first path compares as %23 on both sides.
    for (const auto& caso : casos) {
        const auto url = desktopAddress(caso.texto);
        if (caso.endereco.isEmpty()) {
            EXPECT_FALSE(url.has_value()) << caso.texto.toStdString();
        } else {
            // ASSERT rather than EXPECT, so the next line never dereferences an empty optional.
            ASSERT_TRUE(url.has_value()) << caso.texto.toStdString();
            EXPECT_EQ(url->toString(QUrl::FullyEncoded),
                      QUrl(caso.endereco).toString(QUrl::FullyEncoded))
                << caso.texto.toStdString();
        }
    }
}

TEST(DesktopAddress, ARelativePathIsTakenFromTheCurrentFolder) {
    const auto url = desktopAddress(QStringLiteral("PDF/a.pdf"));
    ASSERT_TRUE(url.has_value());
    // A path with no scheme is resolved against QDir::current() at the moment of the call.
    EXPECT_EQ(url->toLocalFile(), QDir::current().absoluteFilePath(QStringLiteral("PDF/a.pdf")));
}

TEST(OpenWithDesktop, TheDesktopsHandlerReceivesTheAddress) {
    // The handler stands in for the desktop's browser; the double steps aside.
    // (Qt hands file addresses to the desktop directly, past any handler:
    // what a path becomes is in the table above.)
    DesktopOpenSeam::disarm();
    Receptor receptor;
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &receptor, "abre");
    EXPECT_TRUE(openWithDesktop(QStringLiteral("https://example.com/a b?x=1&y=2")));
    // A refused text never reaches the handler, so exactly one address is expected below.
    EXPECT_FALSE(openWithDesktop(QStringLiteral("javascript://x")));
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    // The seam is armed again before the ASSERT, so a failing check can't leave it disarmed for
    // later tests.
    DesktopOpenSeam::arm();
    ASSERT_EQ(receptor.recebidos.size(), 1u);
    // The space typed in the path arrives percent-encoded as %20.
    EXPECT_EQ(receptor.recebidos[0], QUrl(QStringLiteral("https://example.com/a%20b?x=1&y=2")));
}

TEST(OpenWithDesktop, TheArmedDoubleRecordsAndAnswersWithoutOpening) {
    Receptor receptor;
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &receptor, "abre");
    // Both answers are tried, to show that the return value comes from the armed seam and not from
    // the desktop.
    for (const bool resposta : {true, false}) {
        DesktopOpenSeam::arm(resposta);
        // Cleared each round, so opened() holds only this round's addresses.
        DesktopOpenSeam::clear();
        EXPECT_EQ(openWithDesktop(QStringLiteral("https://example.com/")), resposta);
        // A refused scheme fails before the seam records anything, so opened() still holds one
        // entry.
        EXPECT_FALSE(openWithDesktop(QStringLiteral("smb://x/y")));
        ASSERT_EQ(DesktopOpenSeam::opened().size(), 1u);
        EXPECT_EQ(DesktopOpenSeam::opened()[0], QUrl(QStringLiteral("https://example.com/")));
    }
    DesktopOpenSeam::arm();
    DesktopOpenSeam::clear();
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    // The armed seam never opened anything, so the https handler received nothing.
    EXPECT_TRUE(receptor.recebidos.empty());
}

}  // namespace

#include "DesktopOpen_test.moc"
