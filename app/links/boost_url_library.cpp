// Boost.URL's compiled part, built into this library (Debian's libboost1.81-dev ships its
// sources but not its binary). This must be the only place in the program that includes it.
#include <boost/url/src.hpp>
