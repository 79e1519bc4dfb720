#ifndef CATXMLFileSeam_h
#define CATXMLFileSeam_h
// Test seam of the XML framework's file reading.

#include <string>

namespace CATXMLCore {

// Called with the path each time a file to parse has been read whole, before
// it is parsed (a test may change the file there). Null, the default, calls
// nothing.
using FileReadHook = void (*)(const std::string& iPath);
void SetFileReadHook(FileReadHook iHook);

}  // namespace CATXMLCore

#endif
