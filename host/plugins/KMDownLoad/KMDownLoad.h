/*
 * KMDownLoad: keeps a local file in step with the server's copy.
 *
 * Loaded by name ("KMDownLoad"); three exports with C linkage, all taking zero-terminated
 * UTF-8 texts. "\" in paths is read as "/".
 *
 * int CompareFileToDown(const char* stamp, const char* localFile);
 *   Non-zero when the local file must be replaced: it is missing, or its modification time
 *   is earlier than the stamp. The stamp is local time "yyyy/mm/dd hh:nn" or
 *   "yyyy/mm/dd hh:nn:ss" ("-" also separates the date); without seconds, a file modified
 *   within that minute is current. A stamp that cannot be read replaces nothing (0), so a
 *   bad description never makes every start download again.
 *
 * int KMDownLoadFileEx(int mode, const char* text, const char* code, const char* timeout,
 *                      const char* source, const char* target, int* bytes, int* status,
 *                      char* error, int progress);
 *   Copies source to target. Source is a file path or an http:// or https:// address; the
 *   timeout is whole seconds for the transfer (60 when not a number from 1 to 3600). mode,
 *   text, code and progress are accepted and not used. bytes (may be NULL) receives the size
 *   written, status (may be NULL) the HTTP status (0 for a file). The target is written
 *   under a temporary name beside it and renamed when complete. Non-zero on success;
 *   otherwise error (256 characters, always terminated) holds the reason.
 *
 * int UnZipFilesOrDir(const char* archive, const char* folder, char* error);
 *   Unpacks the zip archive into the folder. Every entry is checked before anything is
 *   written: an absolute path, a ".." part or a symbolic link refuses the whole archive.
 *   Each file is written under a temporary name in its folder and renamed over the old one.
 *   Non-zero on success; otherwise error (256 characters) holds the reason.
 *
 * No export lets an exception out.
 */
#ifndef KMDOWNLOAD_H
#define KMDOWNLOAD_H

#define KMDOWNLOAD_ERROR_SIZE 256

#ifdef __cplusplus
extern "C" {
#endif

int CompareFileToDown(const char* stamp, const char* localFile);
int KMDownLoadFileEx(int mode, const char* text, const char* code, const char* timeout, const char* source,
                     const char* target, int* bytes, int* status, char* error, int progress);
int UnZipFilesOrDir(const char* archive, const char* folder, char* error);

#ifdef __cplusplus
}
#endif

#endif
