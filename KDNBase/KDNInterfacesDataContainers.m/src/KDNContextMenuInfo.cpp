// Entries of the context menus of PDM-window tree nodes.

#include "KDNContextMenuInfo.h"

#include "KDNTraceUtil.h"

// Describes one entry of a context menu and identifies it by its internal name alone. Neither
// constructor takes the expand information, so ExpandInfo starts in its default state and has to
// be filled afterwards.
KDNContextMenuInfo::KDNContextMenuInfo() : Type(KDN_CTXMNU_INFO_COMMAND), VisibilityState(0) {}

KDNContextMenuInfo::KDNContextMenuInfo(KDNCtxMnuInfoType iType, const CATUnicodeString& usInternalName,
                                       const CATUnicodeString& usDisplayName, const CATUnicodeString& usIconName,
                                       unsigned char bVisibilityState)
    : Type(iType),
      InternalName(usInternalName),
      DisplayName(usDisplayName),
      IconName(usIconName),
      VisibilityState(bVisibilityState)
{
}

KDNContextMenuInfo::KDNContextMenuInfo(const KDNContextMenuInfo& iOther) = default;

KDNContextMenuInfo& KDNContextMenuInfo::operator=(const KDNContextMenuInfo& iOther) = default;

KDNContextMenuInfo::~KDNContextMenuInfo() = default;

CATUnicodeString KDNContextMenuInfo::ToString() const
{
  CATUnicodeString usType;
  // The type is converted first because it is an enumeration and shows up in the text as its
  // number.
  usType.BuildFromNum(static_cast<int>(Type), "%d");
  return "Type:'" + usType + "' / " + "InternalName:'" + InternalName + "' / " + "DisplayName:'" + DisplayName +
         "' / " + "IconName:'" + IconName + "' / " + "VisibilityState:'" +
         KDNTraceUtil::GetBooleanString(VisibilityState) + "'  //  " + "ExpandInfo: " + ExpandInfo.ToString();
}

int KDNContextMenuInfo::operator==(const KDNContextMenuInfo& iOther) const
{
  // Entries with the same internal name are equal even if type, display name, icon or visibility
  // differ. Two entries without an internal name are equal too.
  return InternalName == iOther.InternalName ? 1 : 0;
}

int KDNContextMenuInfo::operator!=(const KDNContextMenuInfo& iOther) const { return *this == iOther ? 0 : 1; }
