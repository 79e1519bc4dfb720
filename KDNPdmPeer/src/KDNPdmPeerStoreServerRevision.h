#ifndef KDNPdmPeerStoreServerRevision_h
#define KDNPdmPeerStoreServerRevision_h
// How the store's server counts revisions and names the file of a new
// revision. Where the session's identifying attributes name its revision
// attribute, a revision is part of the object's identity: its file is named
// after the revision, and the revise answer tells the client the previous
// name, so that the documents loaded under it can follow.

#include <string>

// The revision after iRevision: a letter counts on (Z is followed by AA), a
// number counts up; anything else gets "-1" appended.
std::string KDNPdmPeerNextRevision(const std::string& iRevision);

// Whether the revision attribute is one of the identifying attributes
// (joined with "|", each compared exactly, as the client splits them).
bool KDNPdmPeerRevisionIdentifies(const std::string& iIdentifyingAttributes, const std::string& iRevisionAttribute);

// The file name of the new revision: the base name without a trailing "_"
// and the old revision, then "_", the new revision and the extension
// ("Saddle.CATPart" of revision A: "Saddle_B.CATPart"; "Saddle_B.CATPart"
// of revision B: "Saddle_C.CATPart"). Empty when the new revision is empty
// or holds other characters than letters, digits, "-" and "_" (such a
// revision names no file: the file keeps its name).
std::string KDNPdmPeerRevisedFileName(const std::string& iFileName, const std::string& iOldRevision,
                                      const std::string& iNewRevision);

// The KdnInfo entry that names a file's previous name in the session's
// naming: "KdnOldCadFileName" when the session attribute
// "UseCatiaSpecificAttributes" is "false", else "KdnOldCatiaFileName".
std::string KDNPdmPeerOldFileNameEntry(const std::string& iUseCatiaSpecificAttributes);

#endif
