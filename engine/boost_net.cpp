// Boost.Asio (with its TLS layer) and Boost.Beast, compiled once for the whole program: every
// source is built with BOOST_ASIO_SEPARATE_COMPILATION and BOOST_BEAST_SEPARATE_COMPILATION, so
// those that include them see declarations only and link these definitions.
#include <boost/asio/impl/src.hpp>
#include <boost/asio/ssl/impl/src.hpp>
#include <boost/beast/src.hpp>
