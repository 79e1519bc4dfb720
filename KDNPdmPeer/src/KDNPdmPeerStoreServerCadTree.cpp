// The product-tree status of CAD documents (see the header).

#include "KDNPdmPeerStoreServerCadTree.h"

namespace {

// Only names are compared, so an entry stored with an empty value still counts as present.
bool CadTreeHas(const std::vector<std::pair<std::string, std::string>>& iInfo, const char* pcName) {
  for (const auto& Entry : iInfo)
    if (Entry.first == pcName) return true;
  return false;
}

}  // namespace

void KDNPdmPeerCadTreeInfo(const std::string& iLockedBy, const std::string& iSessionUser, const std::string& iVersion,
                           std::vector<std::pair<std::string, std::string>>& ioInfo) {
  const std::string Version = "version " + iVersion;
  std::string State, Help, Icon;
  // The empty lock comes first: with an empty session user, an unlocked object would otherwise
  // pass for one checked out by that user.
  if (iLockedBy.empty()) {
    State = "checked in";
    Help = Version + ", checked in";
    Icon = "I_KdnCheckedIn";
  } else if (iLockedBy == iSessionUser) {
    State = "checked out";
    Help = Version + ", checked out by you";
    Icon = "I_KdnCheckedOut";
  } else {
    State = "locked";
    Help = Version + ", checked out by " + iLockedBy;
    Icon = "I_KdnLocked";
  }
  // The parenthesis stays open for each variant's own ending: version 3 held by another user gives
  // " (version 3, locked)| (version 3, locked, modified)| (version 3, locked, not synchronised)".
  const std::string Text = " (" + Version + ", " + State;
  if (!CadTreeHas(ioInfo, "KdnCadTreeNodeText"))
    ioInfo.emplace_back("KdnCadTreeNodeText",
                        Text + ")|" + Text + ", modified)|" + Text + ", not synchronised)");
  // Each name is tested separately, so an object storing just one entry still gets the others
  // computed.
  if (!CadTreeHas(ioInfo, "KdnCadTreeHelpText")) ioInfo.emplace_back("KdnCadTreeHelpText", " - PDM " + Help);
  if (!CadTreeHas(ioInfo, "KdnCadTreeIconName")) ioInfo.emplace_back("KdnCadTreeIconName", Icon);
}
