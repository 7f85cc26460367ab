// Reading the font configuration ahead.
#include "app/font_warm_up_qt.h"

#ifdef QUARNEL_HAVE_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

FontConfigWarmUp::FontConfigWarmUp()
{
#ifdef QUARNEL_HAVE_FONTCONFIG
    // The library keeps the configuration it reads once for the process; Qt's own call then finds it.
    thread_ = std::thread([] { FcInit(); });
#endif
}
