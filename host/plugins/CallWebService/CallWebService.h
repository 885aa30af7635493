/*
 * CallWebService: calls a method of a web service over HTTP.
 *
 * The library is loaded by file name ("CallWebService.dll", which this platform's loader maps
 * to CallWebService.so) and offers one export with C linkage:
 *
 *   const char* CallWebServiceFx(const char* address, const char* method,
 *                                const char* request, const char* resultFile);
 *
 * address     the service's URL, http:// or https:// (no other scheme is followed).
 * method      the method's name ("PORTAL.getAllUser"). It travels in the header
 *             SOAPAction: "<method>", as SOAP 1.1 services expect it.
 * request     the request document, UTF-8 text, sent as the body of a POST with
 *             Content-Type: text/xml; charset=UTF-8.
 * resultFile  the file the answer's body is written to. The library creates it (it must not
 *             exist yet, and a symbolic link is not followed); the caller reads and deletes it.
 *
 * Returns NULL when the service answered with a status 2xx: its body is in resultFile.
 * Otherwise returns the reason ("HTTP status 500", "Couldn't connect to server",
 * "Timeout was reached", ...): a text of the library, valid until its next call on the same
 * thread, never to be freed. After an HTTP error status the body of the error page is in
 * resultFile as well; after other failures the file holds what arrived, possibly nothing.
 *
 * A call lasts at most the timeout: 10 seconds, or the number of seconds (a decimal number
 * from 0.1 to 600) in the environment variable VONDREL_WEBSERVICE_TIMEOUT, read at each call.
 * The export never lets an exception out, and may be called from several threads.
 */
#ifndef CALLWEBSERVICE_H
#define CALLWEBSERVICE_H

#ifdef __cplusplus
extern "C" {
#endif

#if defined(__GNUC__)
#define CALLWEBSERVICE_EXPORT __attribute__((visibility("default")))
#else
#define CALLWEBSERVICE_EXPORT
#endif

CALLWEBSERVICE_EXPORT const char* CallWebServiceFx(const char* address, const char* method,
                                                   const char* request, const char* resultFile);

#ifdef __cplusplus
}
#endif

#endif
