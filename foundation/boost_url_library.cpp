// Boost.URL's compiled part, built into the lowest library that uses it (Debian's
// libboost1.81-dev ships its sources but not its binary), so every folder above may use
// Boost.URL. This must be the only place in the program that includes it.
#include <boost/url/src.hpp>
