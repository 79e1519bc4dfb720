// Revisions of the store's objects and the file names of new revisions.

#include "KDNPdmPeerStoreServerRevision.h"

#include <algorithm>

std::string KDNPdmPeerNextRevision(const std::string& iRevision) {
  if (!iRevision.empty() && std::all_of(iRevision.begin(), iRevision.end(), [](char c) { return c >= 'A' && c <= 'Z'; })) {
    std::string next = iRevision;
    for (size_t i = next.size(); i-- > 0;) {
      if (next[i] != 'Z') {
        ++next[i];
        return next;
      }
      next[i] = 'A';
    }
    return "A" + next;
  }
  if (!iRevision.empty() && iRevision.size() < 18 &&
      std::all_of(iRevision.begin(), iRevision.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return std::to_string(std::stoll(iRevision) + 1);
  return iRevision + "-1";
}

bool KDNPdmPeerRevisionIdentifies(const std::string& iIdentifyingAttributes, const std::string& iRevisionAttribute) {
  if (iRevisionAttribute.empty()) return false;
  size_t begin = 0;
  while (true) {
    const size_t end = iIdentifyingAttributes.find('|', begin);
    if (iIdentifyingAttributes.compare(begin, end == std::string::npos ? std::string::npos : end - begin,
                                       iRevisionAttribute) == 0)
      return true;
    if (end == std::string::npos) return false;
    begin = end + 1;
  }
}

std::string KDNPdmPeerRevisedFileName(const std::string& iFileName, const std::string& iOldRevision,
                                      const std::string& iNewRevision) {
  const auto named = [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
  };
  if (iNewRevision.empty() || !std::all_of(iNewRevision.begin(), iNewRevision.end(), named)) return std::string();
  const size_t dot = iFileName.rfind('.');
  std::string base = dot == std::string::npos ? iFileName : iFileName.substr(0, dot);
  const std::string extension = dot == std::string::npos ? std::string() : iFileName.substr(dot);
  const std::string oldSuffix = "_" + iOldRevision;
  if (!iOldRevision.empty() && base.size() > oldSuffix.size() &&
      base.compare(base.size() - oldSuffix.size(), std::string::npos, oldSuffix) == 0)
    base.erase(base.size() - oldSuffix.size());
  return base + "_" + iNewRevision + extension;
}

std::string KDNPdmPeerOldFileNameEntry(const std::string& iUseCatiaSpecificAttributes) {
  return iUseCatiaSpecificAttributes == "false" ? "KdnOldCadFileName" : "KdnOldCatiaFileName";
}
