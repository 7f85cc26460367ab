// Fuzzes the tickets file reader: what it takes is written back byte for byte (lines ended by CR LF) and
// read again the same; what it refuses names a line of the file.
#include "tickets/ticket_list.h"

#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // The first two bytes choose the lottery: K in 1..98, N above it up to 99.
    if (size < 2)
        return 0;
    const int n = 2 + data[1] % 98;
    const int k = 1 + data[0] % (n - 1);
    const QByteArrayView bytes(reinterpret_cast<const char *>(data + 2), static_cast<qsizetype>(size - 2));
    const TicketsParse p = parseTickets(bytes, k, n);
    if (!p.ok()) {
        FUZZ_CHECK(p.line >= 1);
        FUZZ_CHECK(p.tickets.empty());
        return 0;
    }
    const QByteArray written = composeTickets(p.tickets);
    // Lines ended by CR LF, the last one too: the file comes back as it was.
    const bool crlfOnly = (bytes.isEmpty() || bytes.endsWith("\r\n")) &&
                          bytes.toByteArray().replace("\r\n", "").count('\n') == 0;
    if (crlfOnly)
        FUZZ_CHECK(written == bytes);
    const TicketsParse again = parseTickets(written, k, n);
    FUZZ_CHECK(again.ok());
    FUZZ_CHECK(again.tickets == p.tickets);
    for (const Ticket &t : p.tickets) {
        FUZZ_CHECK(t.size() == k);
        for (qsizetype i = 0; i < t.size(); ++i)
            FUZZ_CHECK(t[i] >= 1 && t[i] <= n && (i == 0 || t[i - 1] < t[i]));
    }
    return 0;
}
