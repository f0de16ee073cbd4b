// Beast's own code, compiled here once for every program that links the
// server library (BOOST_BEAST_SEPARATE_COMPILATION) instead of in each file
// that includes its headers.
#include <boost/beast/src.hpp>
