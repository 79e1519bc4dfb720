#ifndef KDNContextMenuInfo_h
#define KDNContextMenuInfo_h
// One entry of a context menu or expand sub-menu of a tree node of a PDM
// window: a command, an expand entry (one per relationship that can be
// expanded from the node) or a separator. The fields are public; the builders
// set the expand information after construction.
//
// The internal name is the entry's identity: two entries are equal when their
// internal names are equal, whatever the other fields hold.

#include "CATUnicodeString.h"
#include "KDNExpDlgRelExpandInfo.h"

enum KDNCtxMnuInfoType {
  KDN_CTXMNU_INFO_COMMAND = 0,    // an action of the tree node's context menu
  KDN_CTXMNU_INFO_EXPAND = 1,     // a relationship of the expand sub-menu
  KDN_CTXMNU_INFO_SEPARATOR = 2   // a separator of the expand sub-menu ("Sep1")
};

class KDNContextMenuInfo {
 public:
  // Command entry 0, empty names, not visible, default expand information.
  KDNContextMenuInfo();
  KDNContextMenuInfo(KDNCtxMnuInfoType iType, const CATUnicodeString& usInternalName,
                     const CATUnicodeString& usDisplayName, const CATUnicodeString& usIconName,
                     unsigned char bVisibilityState);
  KDNContextMenuInfo(const KDNContextMenuInfo& iOther);
  KDNContextMenuInfo& operator=(const KDNContextMenuInfo& iOther);
  ~KDNContextMenuInfo();

  // "Type:'0' / InternalName:'...' / DisplayName:'...' / IconName:'...' /
  // VisibilityState:'TRUE'  //  ExpandInfo: " and the expand information.
  CATUnicodeString ToString() const;

  int operator==(const KDNContextMenuInfo& iOther) const;
  int operator!=(const KDNContextMenuInfo& iOther) const;

  KDNCtxMnuInfoType Type;
  CATUnicodeString InternalName;  // action name, relationship name or "Sep1"
  CATUnicodeString DisplayName;
  CATUnicodeString IconName;      // empty for expand entries and separators
  unsigned char VisibilityState;
  KDNExpDlgRelExpandInfo ExpandInfo;
};

#endif
