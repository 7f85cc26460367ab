// Every web and mail address the program opens, in one table, with the partner sites' names.
#pragma once
#include <QString>

#include <array>

struct PartnerLink {
    QString siteName; // caption in the partner-links menu
    QString address;  // carries the program's referral code
};

struct Links {
    // The program's code at partner sites.
    static inline const QString partnerCode = QStringLiteral("quarnel");

    // The maker.
    static inline const QString makerEmail = QStringLiteral("quarnel@example.com");
    static inline const QString makerMailto = QStringLiteral("mailto:quarnel@example.com");
    static inline const QString makerMailtoWithSubject =
        QStringLiteral("mailto:quarnel@example.com?Subject=Info Quarnel");
    static inline const QString homePage = QStringLiteral("https://quarnel.example.com/");
    static inline const QString helpPage = QStringLiteral("https://quarnel.example.com/help/");

    // The online lottery service of the "wmlotto.pln" preset; also the first partner.
    static inline const QString wmlottoSiteName = QStringLiteral("WM Lotto");
    static inline const QString wmlottoAddress =
        QStringLiteral("https://wmlotto.example.net/?partner=quarnel");

    // The partner-links menu, in menu order.
    static inline const std::array<PartnerLink, 5> partners = {{
        {wmlottoSiteName, wmlottoAddress},
        {QStringLiteral("Lucky Numbers Club"), QStringLiteral("https://luckyclub.example.org/?ref=quarnel")},
        {QStringLiteral("Draw Archive"), QStringLiteral("https://draws.example.com/ref/quarnel/")},
        {QStringLiteral("Ticket Checker"), QStringLiteral("https://tickets.example.net/check?aff=quarnel")},
        {QStringLiteral("Lotto Forum"), QStringLiteral("https://forum.example.org/join/quarnel")},
    }};

    // The astrological consulting partner of the "Personal" tab.
    static inline const QString astrologyName = QStringLiteral("Star Path Astrology");
    static inline const QString astrologyAddress =
        QStringLiteral("https://starpath.example.org/?ref=quarnel");

    // Preset lotteries, by plan file name.
    static inline const QString yourLotteryAddress = QStringLiteral("https://your-lottery.example.com/");
    static inline const QString superlotoAddress = QStringLiteral("https://www.msl.ua/");
    static inline const QString wmlottoPresetAddress = wmlottoAddress;
};
