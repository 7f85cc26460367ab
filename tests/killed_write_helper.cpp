// A process killed in the middle of an atomic write: the file size limit is set below the content and its
// signal left at its default action, so the system ends the process once writeFileAtomic has made its
// temporary file and before the rename. Usage: quarnel_killed_write PATH BYTES.
#include "app/line_buffer.h"

#include <csignal>
#include <cstdlib>

#include <sys/resource.h>

int main(int argc, char **argv)
{
    if (argc != 3)
        return 2;
    std::signal(SIGXFSZ, SIG_DFL);
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = 1024;
    setrlimit(RLIMIT_FSIZE, &limit);
    writeFileAtomic(QString::fromLocal8Bit(argv[1]), QByteArray(std::atoi(argv[2]), 'x'));
    return 3; // the write ended without the process being killed
}
