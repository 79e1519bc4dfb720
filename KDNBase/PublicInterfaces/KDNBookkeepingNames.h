#ifndef KDNBookkeepingNames_h
#define KDNBookkeepingNames_h
// The names of the files the system keeps for itself in the exchange folder:
// one list for every place where a name from outside (the server, an
// archive, a structure file, a message) becomes a file name, and for the
// archive programs, which refuse such names in an archive. A file of the
// server or of an archive never takes one of these names: it would be
// written over the system's own bookkeeping.
//
// Compared without ASCII letter case (the names are made for Windows
// machines too):
// - the downloaded-files record "KDNDownloadedFiles.xml", the used attribute
//   values "KDNUsedAttrVals.xml", the list views
//   "KDNListViewCollection.xml", the saved client session
//   "KDNSessionContent.kdn", the schema "KDNSchema.xml";
// - the transfer list "FilesToTransfer.txt" and the transfer results
//   "downloadResult.xml" and "uploadResult.xml", the marker of a running
//   request "AsyncPdmRequestRunning";
// - the file of the external load "KdnToCatia.xml" and the rename tool's
//   "KDNRenameProducts.txt", "KDNRenameDrawings.txt", "KDNRenameMessage.txt"
//   and "KDNRename.log";
// - the answer of a custom client program "KdnCustomClientResponse.txt", the
//   node lists of the check-out and check-in callbacks "OnBeforeClaimCB.txt",
//   "OnAfterClaimCB.txt", "OnBeforeUnlaimCB.txt" and "OnAfterUnlaimCB.txt"
//   (so spelt), and the part synchronisation's state
//   "_SynchronizePartState.xml";
// - requests and responses: "KDN..." names ending in "Request" or "Response"
//   with ".xml", also with a part number ("_<digits>") before ".xml"
//   ("KdnRequest.xml", "KDNExpandRequest_2.xml", "KDNLoginResponse.xml");
// - backups ("KDNBACKUP_" names) and set-aside copies of locally modified
//   files ("<name>.KDNSETASIDE");
// - temporaries of this system's own naming: ".<name>.saving.tmp",
//   ".<name>.packing.tmp", ".<name>.copying.<random>", ".rvq_unzip.<...>",
//   the private folders ".KDNUnpack.<...>" and ".KDNDocSave.<...>", and the
//   rename tool's ".KDNRename.<...>" (its folders and the list of a commit).
//
// Header only and free of the platform's types, so that the archive programs
// share it.

#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

class KDNBookkeepingNames {
 public:
  // iName: a bare file name, UTF-8.
  static bool IsBookkeepingName(std::string_view iName) {
    // Every name of the list begins with one of these letters or a dot, or
    // ends in ".kdnsetaside": any other name is none of them, told without
    // the lower-case copy.
    if (iName.empty()) return false;
    const char cFirst = LowerOf(iName.front());
    if (cFirst != 'k' && cFirst != 'f' && cFirst != 'd' && cFirst != 'u' && cFirst != 'a' && cFirst != 'o' &&
        cFirst != '_' && cFirst != '.' && !EndsWithLower(iName, ".kdnsetaside"))
      return false;
    std::string Lower(iName);
    for (char& c : Lower)
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    static const char* const kNames[] = {
        "kdndownloadedfiles.xml", "kdnusedattrvals.xml",   "kdnlistviewcollection.xml", "kdnsessioncontent.kdn",
        "kdnschema.xml",          "filestotransfer.txt",   "downloadresult.xml",        "uploadresult.xml",
        "asyncpdmrequestrunning", "kdntocatia.xml",        "kdnrenameproducts.txt",     "kdnrenamedrawings.txt",
        "kdnrenamemessage.txt",   "kdnrename.log",         "kdncustomclientresponse.txt",
        "onbeforeclaimcb.txt",    "onafterclaimcb.txt",    "onbeforeunlaimcb.txt",      "onafterunlaimcb.txt",
        "_synchronizepartstate.xml"};
    for (const char* pcName : kNames)
      if (Lower == pcName) return true;
    if (StartsWith(Lower, "kdn") && (IsNumberedXml(Lower, "request") || IsNumberedXml(Lower, "response")))
      return true;
    if (StartsWith(Lower, "kdnbackup_") || EndsWith(Lower, ".kdnsetaside")) return true;
    if (StartsWith(Lower, ".")) {
      for (const char* pcPrefix : {".rvq_unzip.", ".kdnunpack.", ".kdndocsave.", ".kdnrename."})
        if (StartsWith(Lower, pcPrefix)) return true;
      if (EndsWith(Lower, ".saving.tmp") || EndsWith(Lower, ".packing.tmp")) return true;
      if (Lower.find(".copying.") != std::string::npos) return true;
    }
    return false;
  }

  KDNBookkeepingNames() = delete;

 private:
  static char LowerOf(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
  // Ends in the lower-case suffix, in any ASCII letter case.
  static bool EndsWithLower(std::string_view iText, const char* pcSuffix) {
    const std::size_t n = std::strlen(pcSuffix);
    if (iText.size() < n) return false;
    for (std::size_t i = 0; i < n; i++)
      if (LowerOf(iText[iText.size() - n + i]) != pcSuffix[i]) return false;
    return true;
  }
  static bool StartsWith(std::string_view iText, const char* pcPrefix) {
    const std::size_t n = std::strlen(pcPrefix);
    return iText.size() >= n && iText.compare(0, n, pcPrefix) == 0;
  }
  static bool EndsWith(std::string_view iText, const char* pcSuffix) {
    const std::size_t n = std::strlen(pcSuffix);
    return iText.size() >= n && iText.compare(iText.size() - n, n, pcSuffix) == 0;
  }
  // "<...><stem end>" or "<...><stem end>_<digits>", then ".xml".
  static bool IsNumberedXml(std::string_view iLower, const char* pcStemEnd) {
    if (!EndsWith(iLower, ".xml")) return false;
    std::string_view Stem = iLower.substr(0, iLower.size() - 4);
    const std::size_t us = Stem.rfind('_');
    if (us != std::string_view::npos && us + 1 < Stem.size() &&
        Stem.find_first_not_of("0123456789", us + 1) == std::string_view::npos)
      Stem = Stem.substr(0, us);
    return EndsWith(Stem, pcStemEnd);
  }
};

#endif
