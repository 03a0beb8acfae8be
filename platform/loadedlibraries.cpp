// The PostgreSQL client library and the print server's library are loaded at the first call of
// one of their functions, not at every start of the program. The two bring some twenty-five
// libraries with them (TLS, Kerberos, LDAP, the service discovery's and the message bus's
// clients), each mapped and relocated at every start whether the company database or a printer's
// trays are ever asked for or not: a third of a bare start's work. The functions the program
// calls are defined here under their own names and with their own declarations (the libraries'
// headers), and each forwards to the library's own, found once.
#include <QtGlobal>

#include <cups/cups.h>
#include <dlfcn.h>
#include <libpq-fe.h>

// The option file of a queue is read through the older interface, marked outdated (see
// printertrays.cpp).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
#include <cups/ppd.h>

namespace {

// The function `name` of the library `soname` (opened at the first asking, kept for the
// program's life). A library or function that is not there ends the program saying which: the
// packages the program is installed with hold both.
void* LibraryFunction(const char* soname, const char* name) {
  static_assert(sizeof(void*) == sizeof(void (*)()));
  void* library = ::dlopen(soname, RTLD_NOW | RTLD_LOCAL);
  if (!library) qFatal("%s could not be loaded: %s", soname, ::dlerror());
  void* function = ::dlsym(library, name);
  if (!function) qFatal("%s has no function %s", soname, name);
  return function;
}

template <class Function>
Function Loaded(const char* soname, const char* name) {
  return reinterpret_cast<Function>(LibraryFunction(soname, name));
}

}  // namespace

// One function of a library: its result type, its name, its parameters and how it passes them on.
#define ESTATE_LOADED(soname, result, name, params, args)                                \
  result name params {                                                                   \
    static const auto loaded = Loaded<decltype(&name)>(soname, #name);                  \
    return loaded args;                                                                  \
  }
#define ESTATE_PQ(result, name, params, args) ESTATE_LOADED("libpq.so.5", result, name, params, args)
#define ESTATE_CUPS(result, name, params, args) ESTATE_LOADED("libcups.so.2", result, name, params, args)

ESTATE_PQ(PGconn*, PQconnectdbParams, (const char* const* keywords, const char* const* values, int expand),
          (keywords, values, expand))
ESTATE_PQ(ConnStatusType, PQstatus, (const PGconn* conn), (conn))
ESTATE_PQ(PGTransactionStatusType, PQtransactionStatus, (const PGconn* conn), (conn))
ESTATE_PQ(char*, PQerrorMessage, (const PGconn* conn), (conn))
ESTATE_PQ(PQnoticeProcessor, PQsetNoticeProcessor, (PGconn * conn, PQnoticeProcessor proc, void* arg), (conn, proc, arg))
ESTATE_PQ(void, PQfinish, (PGconn * conn), (conn))
ESTATE_PQ(PGresult*, PQexec, (PGconn * conn, const char* query), (conn, query))
ESTATE_PQ(PGresult*, PQexecParams,
          (PGconn * conn, const char* command, int n, const Oid* types, const char* const* values, const int* lengths,
           const int* formats, int resultFormat),
          (conn, command, n, types, values, lengths, formats, resultFormat))
ESTATE_PQ(PGresult*, PQprepare, (PGconn * conn, const char* name, const char* query, int n, const Oid* types),
          (conn, name, query, n, types))
ESTATE_PQ(PGresult*, PQdescribePrepared, (PGconn * conn, const char* name), (conn, name))
ESTATE_PQ(ExecStatusType, PQresultStatus, (const PGresult* res), (res))
ESTATE_PQ(char*, PQresultErrorMessage, (const PGresult* res), (res))
ESTATE_PQ(void, PQclear, (PGresult * res), (res))
ESTATE_PQ(int, PQntuples, (const PGresult* res), (res))
ESTATE_PQ(int, PQnfields, (const PGresult* res), (res))
ESTATE_PQ(char*, PQfname, (const PGresult* res, int field), (res, field))
ESTATE_PQ(Oid, PQftable, (const PGresult* res, int field), (res, field))
ESTATE_PQ(int, PQftablecol, (const PGresult* res, int field), (res, field))
ESTATE_PQ(Oid, PQftype, (const PGresult* res, int field), (res, field))
ESTATE_PQ(int, PQfmod, (const PGresult* res, int field), (res, field))
ESTATE_PQ(char*, PQcmdTuples, (PGresult * res), (res))
ESTATE_PQ(char*, PQgetvalue, (const PGresult* res, int row, int field), (res, row, field))
ESTATE_PQ(int, PQgetlength, (const PGresult* res, int row, int field), (res, row, field))
ESTATE_PQ(int, PQgetisnull, (const PGresult* res, int row, int field), (res, row, field))
ESTATE_PQ(unsigned char*, PQunescapeBytea, (const unsigned char* text, size_t* length), (text, length))
ESTATE_PQ(void, PQfreemem, (void* ptr), (ptr))

ESTATE_CUPS(cups_dest_t*, cupsGetNamedDest, (http_t * http, const char* name, const char* instance), (http, name, instance))
ESTATE_CUPS(void, cupsFreeDests, (int count, cups_dest_t* dests), (count, dests))
ESTATE_CUPS(cups_dinfo_t*, cupsCopyDestInfo, (http_t * http, cups_dest_t* dest), (http, dest))
ESTATE_CUPS(void, cupsFreeDestInfo, (cups_dinfo_t * info), (info))
ESTATE_CUPS(ipp_attribute_t*, cupsFindDestSupported, (http_t * http, cups_dest_t* dest, cups_dinfo_t* info, const char* option),
            (http, dest, info, option))
ESTATE_CUPS(const char*, cupsLocalizeDestValue,
            (http_t * http, cups_dest_t* dest, cups_dinfo_t* info, const char* option, const char* value),
            (http, dest, info, option, value))
ESTATE_CUPS(int, ippGetCount, (ipp_attribute_t * attr), (attr))
ESTATE_CUPS(const char*, ippGetString, (ipp_attribute_t * attr, int element, const char** language), (attr, element, language))
ESTATE_CUPS(const char*, cupsGetPPD, (const char* name), (name))
ESTATE_CUPS(ppd_file_t*, ppdOpenFile, (const char* file), (file))
ESTATE_CUPS(ppd_option_t*, ppdFindOption, (ppd_file_t * ppd, const char* keyword), (ppd, keyword))
ESTATE_CUPS(void, ppdClose, (ppd_file_t * ppd), (ppd))

#undef ESTATE_CUPS
#undef ESTATE_PQ
#undef ESTATE_LOADED

#pragma GCC diagnostic pop
