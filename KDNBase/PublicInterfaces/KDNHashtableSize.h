#ifndef KDNHashtableSize_h
#define KDNHashtableSize_h
// The size classes of the typed hash tables; KDNHashTableUtil::GetHashTableSize
// gives the bucket count of each (20, 1000, 20000, 100000, 2000000).

enum KDNHashtableSize {
  KDN_HTSIZE_SMALL = 0,
  KDN_HTSIZE_MEDIUM = 1,
  KDN_HTSIZE_LARGE = 2,
  KDN_HTSIZE_XLARGE = 3,
  KDN_HTSIZE_XXLARGE = 4
};

#endif
