#ifndef KDNInterfaces_h
#define KDNInterfaces_h
// Export macro of the interfaces library. On Linux every symbol of a shared
// library is visible by default, so the macro is empty.

#define ExportedByKDNInterfaces

#endif
