#ifndef KDNRepTypeFilterCmd_h
#define KDNRepTypeFilterCmd_h
// The representation-type filter command: opens the filter dialog
// (KDNRepTypeFilterDialog) with the 3D representation types the user chose
// earlier in this CATIA session, or, before the first choice, with the
// schema's types ("filter3dRepTypes") in schema order, the login session's
// default 3D type ("Default3DRepType", with "RepTypeAttribute") checked; a
// default that is none of them (letter case counts) comes first. A session
// without a default type, before the first choice, is answered with the box
// "Rep Type Filter" and no dialog.
//
// Made by class name ("KDNRepTypeFilterCmd") from the general toolbar's
// header; runs as a command and ends itself. Main thread only.

#include "CATRawCollPV.h"
#include "KDNCmd.h"

class KDNRepTypeFilterCmd : public KDNCmd {
 public:
  KDNRepTypeFilterCmd();
  ~KDNRepTypeFilterCmd() override;
  KDNRepTypeFilterCmd(const KDNRepTypeFilterCmd&) = delete;
  KDNRepTypeFilterCmd& operator=(const KDNRepTypeFilterCmd&) = delete;

  HRESULT Execute() override;

  // The entries of a first run: the schema's types, the default checked,
  // prepended when none matched exactly. The caller owns the new entries.
  static void BuildFirstEntries(const CATListValCATUnicodeString& SchemaTypes, const CATUnicodeString& usDefault,
                                CATRawCollPV* pEntries);
};

#endif
