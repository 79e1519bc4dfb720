#ifndef KDNFileUtilPathsInternal_h
#define KDNFileUtilPathsInternal_h
// Path helpers the file services share among their sources.

#include <string>

namespace KDNFileUtilPathsInternal {

// The absolute form of a path, worked out from the text alone (links are not
// followed, the file need not exist): the working folder is put in front of
// a relative path, "." and empty components are dropped and ".." takes the
// previous component away. Empty when the path is empty or the working
// folder cannot be read.
std::string AbsolutePath(const std::string& iPath);

}  // namespace KDNFileUtilPathsInternal

#endif
