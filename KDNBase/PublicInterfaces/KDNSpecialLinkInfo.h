#ifndef KDNSpecialLinkInfo_h
#define KDNSpecialLinkInfo_h
// What a file link or file look-up of the load registry knows about the
// product it is made for. Any other value fails the operation with the
// assertion error (the underlying type is fixed, so such a value is defined).

enum KDNSpecialLinkInfo : int {
  LINK_INFO_DEFAULT = 0,
  // The product's father is a 2D CATProduct.
  LINK_INFO_FATHER_IS_2D_CATPRODUCT = 1
};

#endif
