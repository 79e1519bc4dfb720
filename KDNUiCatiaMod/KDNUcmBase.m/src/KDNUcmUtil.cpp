// The icon masks of the product tree and the search of their files (see the
// header).

#include "KDNUcmUtil.h"

#include <cstring>
#include <iterator>
#include <string>
#include <unordered_map>

#include "CATGetFilePathFromOfficialVariable.h"
#include "CATPathUtil.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNPdmSessionUtil.h"

namespace {

// The folders list that holds the product tree's images.
const char* const kUcmGraphicPath = "CATGraphicPath";

// The masks met in this session: the full path of each mask name's file,
// empty for a name whose file was found nowhere. A name found nowhere is
// searched again once the session's settings change (a new login), so that
// images installed meanwhile show without a restart.
// Keyed by the name itself, so that a refresh converts no name to look it
// up.
using UcmMaskPathTable = std::unordered_map<CATUnicodeString, CATUnicodeString>;
UcmMaskPathTable& UcmMaskPaths() {
  static UcmMaskPathTable* s_pPaths = new UcmMaskPathTable();  // kept until the library is unloaded
  static unsigned long s_ulSettingsSeen = KDNPdmSessionUtil::SettingsChangeCount();
  const unsigned long ulSettingsNow = KDNPdmSessionUtil::SettingsChangeCount();
  if (ulSettingsNow != s_ulSettingsSeen) {
    s_ulSettingsSeen = ulSettingsNow;
    for (auto It = s_pPaths->begin(); It != s_pPaths->end();)
      It = It->second.GetLengthInChar() == 0 ? s_pPaths->erase(It) : std::next(It);
  }
  return *s_pPaths;
}

}  // namespace

HRESULT KDNUcmUtil::AddIconMask(const CATIGraphNode_var& spIGraphNode, const CATUnicodeString& usMaskName, int iX,
                                int iY, int iMode) {
  KDN_DEBUG_SCOPE("KDNUcmUtil::AddIconMask");
  KDN_CHECK_VAR(spIGraphNode);
  if (usMaskName.GetLengthInChar() == 0) KDN_RETURN_OK;

  UcmMaskPathTable& Paths = UcmMaskPaths();
  auto It = Paths.find(usMaskName);
  if (It == Paths.end()) {
    CATUnicodeString usMaskFullPath;
    const HRESULT hr = GetIconMaskPath(usMaskName, &usMaskFullPath);
    KDN_CHECK_HR(hr, "GetIconMaskPath");
    It = Paths.emplace(usMaskName, usMaskFullPath).first;
  }
  if (It->second.GetLengthInChar() > 0) spIGraphNode->AddMask(It->second, iX, iY, iMode);
  KDN_RETURN_OK;
}

HRESULT KDNUcmUtil::GetIconMaskPath(const CATUnicodeString& usMaskName, CATUnicodeString* pusMaskFullPath) {
  KDN_DEBUG_SCOPE("KDNUcmUtil::GetIconMaskPath");
  KDN_CHECK_ASSERT(pusMaskFullPath != NULL);
  const std::string FileName = usMaskName.ConvertToStdString() + ".bmp";
  // The name comes from the server and from product attributes: it must stay
  // one file name inside the image folders.
  if (!CATIsSinglePathComponent(FileName)) {
    KDN_TRACE_LINE("KDNUcmUtil::GetIconMaskPath, Icon ", FileName.c_str(), " is no file name");
    KDN_RETURN_OK;
  }
  const std::string Names[] = {std::string("icons") + CATPathSeparator + "normal" + CATPathSeparator + FileName,
                               std::string("icons") + CATPathSeparator + FileName, FileName};
  char acFullPath[4096];
  int rc = -1;
  for (const std::string& Name : Names) {
    std::memset(acFullPath, 0, sizeof acFullPath);
    rc = CATGetFilePathFromOfficialVariable(kUcmGraphicPath, Name.c_str(), acFullPath, sizeof acFullPath);
    if (rc != -1) break;
  }
  if (rc == 0) {
    *pusMaskFullPath = acFullPath;
  } else {
    KDN_TRACE_LINE("KDNUcmUtil::GetIconMaskPath, Icon ", FileName.c_str(), " not found");
  }
  KDN_RETURN_OK;
}
