#ifndef KDNPdmPeerMultishape_h
#define KDNPdmPeerMultishape_h
// The store's answers to the multishape requests ("ProcessMultishape") other
// than the multishape information of a root part.

#include <functional>
#include <string>
#include <string_view>

#include "CATIDOMElement.h"

class KDNPdmPeerStore;
struct KDNPdmPeerTransferEntry;

// "GetNewPartNumbers": one new part number per "node" element of the
// request's "pathToOccurrence", in order, each "<partNumber>-MS" and the
// store's next multishape number (six digits), joined by "|" in
// oBody's "childNodePartNumbers". The root and every node must name
// existing part and CAD items of the store ("partItemId", "cadItemId");
// otherwise false with the problem and nothing numbered.
bool KDNPdmPeerNewMultishapePartNumbers(KDNPdmPeerStore& ioStore, const CATIDOMElement_var& iFunctionElement,
                                        std::string& oBody, std::string& oProblem);

// An upload entry that makes a new multishape file: its sixth field (the
// relation of the new file) is not empty and is not the session's attribute
// of the item's own file (iNativeFileAttribute, "NativeFileAttribute"),
// which an ordinary document's entry names there.
bool KDNPdmPeerIsMultishapeUpload(const KDNPdmPeerTransferEntry& iEntry, const std::string& iNativeFileAttribute);

// Keeps the uploaded bytes as a multishape file of the entry's item, beside
// the item's own file, which stays as it was: named by the entry's file
// name (a file of that name of the item is replaced), with the original
// part number (seventh field) and the attributes it was made with (eighth),
// under a file key of its own ("MS-" and the store's next multishape file
// number). False with the message when the bytes cannot be kept.
bool KDNPdmPeerStoreMultishapeFile(KDNPdmPeerStore& ioStore, const KDNPdmPeerTransferEntry& iEntry,
                                   std::string_view iBytes, std::string& oMessage);

// The bytes of the multishape file iFileKey of the item iKey; false when the
// item has no such multishape file (oFound false) or its bytes cannot be
// read (oFound true, with the message).
bool KDNPdmPeerFetchMultishapeFile(KDNPdmPeerStore& ioStore, const std::string& iKey, const std::string& iFileKey,
                                   std::string& oBytes, bool& oFound, std::string& oMessage);

// The KdnInfo entry "KdnSpecificCadFiles" of the item iKey: its multishape
// files in the order they were made, each "FILENAME|FILEKEY", joined by
// "||" (a download entry naming the file key receives the file); empty when
// the item holds none.
std::string KDNPdmPeerSpecificCadFiles(KDNPdmPeerStore& ioStore, const std::string& iKey);

// The KdnInfo entry "KdnSpecificCadFileInfos" of the item iKey: the same
// files in the same order, each "FILENAME||ts=TIME" with the time its bytes
// were last kept (as "KdnLastUpdate" gives an item's own file), joined by
// "|||"; empty when the item holds none. The client records a downloaded
// multishape file with this time, so that a later load tells a copy the user
// changed from one left as it came.
std::string KDNPdmPeerSpecificCadFileInfos(KDNPdmPeerStore& ioStore, const std::string& iKey);

// "GetExistingMultishapeFiles": one "t" element per multishape file of the
// request's "leafNode" CAD item ("cadItemId"), in the order they were made:
// "filename", "IsReadOnly" ("true" when the CAD item's attribute named by
// the session setting "CADFilesStateAttr" holds the value of
// "CADFilesReadOnlyState"), "FileId" (the file key), "comments" (the
// attributes the file was made with) and "classification" (the original
// part number). The leaf must name an existing item; otherwise false with
// the problem.
bool KDNPdmPeerExistingMultishapeFiles(KDNPdmPeerStore& ioStore, const CATIDOMElement_var& iFunctionElement,
                                       const std::function<std::string(const std::string&)>& iSessionAttr,
                                       std::string& oBody, std::string& oProblem);

#endif
