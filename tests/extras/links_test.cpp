// The address table: every address lies under a reserved example domain, except the Superloto operator.
#include "extras/links.h"

#include <QUrl>

#include <gtest/gtest.h>

TEST(Links, AddressesUseReservedDomainsAndCarryTheReferralCode)
{
    // QUrl(...).host() keeps only the host, so the path and query, where the referral code sits,
    // cannot affect the domain check.
    auto host = [](const QString &address) { return QUrl(address).host(); };
    auto reserved = [&](const QString &address) {
        const QString h = host(address);
        for (const char *d : {"example.com", "example.org", "example.net"}) {
            const QString domain = QString::fromLatin1(d);
            if (h == domain || h.endsWith(QLatin1Char('.') + domain))
                return true;
        }
        return false;
    };
    for (const QString &a : {Links::homePage, Links::helpPage, Links::astrologyAddress,
                             Links::yourLotteryAddress, Links::wmlottoPresetAddress})
        EXPECT_TRUE(reserved(a)) << a.toStdString();
    for (const PartnerLink &p : Links::partners) {
        EXPECT_TRUE(reserved(p.address)) << p.address.toStdString();
        // The partner code only has to appear somewhere in the address as a substring; its
        // position is not checked here.
        EXPECT_TRUE(p.address.contains(Links::partnerCode)) << p.address.toStdString();
        EXPECT_FALSE(p.siteName.isEmpty());
    }
    EXPECT_TRUE(Links::makerEmail.endsWith(QStringLiteral("@example.com")));
    EXPECT_EQ(host(Links::superlotoAddress), QStringLiteral("www.msl.ua"));
}

TEST(Links, MailAndPresetLinksAreConsistent)
{
    EXPECT_EQ(Links::makerMailto, QStringLiteral("mailto:") + Links::makerEmail);
    EXPECT_EQ(Links::makerMailtoWithSubject, Links::makerMailto + QStringLiteral("?Subject=Info Quarnel"));
    // The first partner is the online lottery service of the third preset.
    EXPECT_EQ(Links::partners[0].address, Links::wmlottoPresetAddress);
    EXPECT_EQ(Links::partners[0].siteName, Links::wmlottoSiteName);
    // query() gives the text after "?" without the "?", so the preset address must carry exactly
    // the one item partner=<code> and nothing else.
    EXPECT_EQ(QUrl(Links::wmlottoPresetAddress).query(), QStringLiteral("partner=") + Links::partnerCode);
}
