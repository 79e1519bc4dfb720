#ifndef KDNIconSize_h
#define KDNIconSize_h
// The icon sizes a tree node is asked for (KDNIRepNode::GetIconName, whose
// callers pass one of these as its integer): the tree's icon, and the small
// icon of lists, whose name ends in "16x16".

enum KDNIconSize : int {
  KDN_ICON_SIZE_INVALID = -1,
  KDN_ICON_SIZE_DEFAULT = 0,
  KDN_ICON_SIZE_16X16 = 1
};

#endif
