/* The reference for the import figure: a plain C importer of a text list.
   It reads the whole file, splits each line at its tab, turns the UTF-8 of
   each word into code page 865 (cut to 15 characters), and writes NAME.ZPS
   and NAME.ZPD as the program does: each through a temporary file that is
   written in one write, synced and renamed into place, then the folder is
   synced. The comment is the file's name without its extension, the language
   "Engelsk", so the files are byte for byte the program's.
   Usage: plain_import FILE NAME */
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include "cp865_glyphs.h"


static unsigned char page[65536];

static int write_file(const char *name, const unsigned char *bytes, size_t size) {
    char temp[4096];
    snprintf(temp, sizeof temp, ".%s.plain", name);
    int fd = open(temp, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return -1;
    if (write(fd, bytes, size) != (ssize_t)size || fsync(fd) != 0) {
        close(fd);
        return -1;
    }
    close(fd);
    return rename(temp, name);
}

/* One word into a 16-byte field: a length byte, then at most 15 characters. */
static void take_word(const unsigned char *s, size_t n, unsigned char *field) {
    size_t length = 0;
    for (size_t i = 0; i < n && length < 15;) {
        unsigned int u = s[i];
        if (u < 0x80) {
            i += 1;
        } else if ((u & 0xE0) == 0xC0 && i + 1 < n) {
            u = ((u & 0x1F) << 6) | (s[i + 1] & 0x3F);
            i += 2;
        } else if ((u & 0xF0) == 0xE0 && i + 2 < n) {
            u = ((u & 0x0F) << 12) | ((s[i + 1] & 0x3F) << 6) | (s[i + 2] & 0x3F);
            i += 3;
        } else {
            i += 1;
            continue;
        }
        unsigned char b = u < 0x80 ? (unsigned char)u : u < 65536 ? page[u] : 0;
        if (b != 0 || u == 0) field[1 + length++] = b;
    }
    field[0] = (unsigned char)length;
}

int main(int argc, char **argv) {
    if (argc != 3) return 2;
    for (int i = 128; i < 256; ++i) page[glyph[i]] = (unsigned char)i;
    FILE *in = fopen(argv[1], "rb");
    if (in == NULL) return 1;
    size_t cap = 1 << 20, size = 0;
    unsigned char *bytes = malloc(cap);
    for (;;) {
        if (size == cap) bytes = realloc(bytes, cap *= 2);
        size_t got = fread(bytes + size, 1, cap - size, in);
        if (got == 0) break;
        size += got;
    }
    fclose(in);

    size_t lines = 0;
    for (size_t i = 0; i < size; ++i) lines += bytes[i] == '\n';
    unsigned char *records = calloc(lines + 1, 32);
    size_t count = 0;
    for (size_t start = 0; start < size;) {
        unsigned char *end = memchr(bytes + start, '\n', size - start);
        size_t stop = end ? (size_t)(end - bytes) : size;
        size_t line_end = stop > start && bytes[stop - 1] == '\r' ? stop - 1 : stop;
        unsigned char *tab = memchr(bytes + start, '\t', line_end - start);
        if (tab != NULL) {
            size_t t = (size_t)(tab - bytes);
            take_word(bytes + start, t - start, records + 32 * count);
            take_word(bytes + t + 1, line_end - t - 1, records + 32 * count + 16);
            ++count;
        }
        start = stop + 1;
    }

    unsigned char header[54] = {0};
    const char *base = strrchr(argv[1], '/');
    base = base ? base + 1 : argv[1];
    const char *dot = strrchr(base, '.');
    size_t stem = dot && dot != base ? (size_t)(dot - base) : strlen(base);
    if (stem > 37) stem = 37;
    header[0] = (unsigned char)stem;
    memcpy(header + 1, base, stem);
    header[38] = 7;
    memcpy(header + 39, "Engelsk", 7);

    char pairs[4096], head[4096];
    snprintf(pairs, sizeof pairs, "%s.ZPS", argv[2]);
    snprintf(head, sizeof head, "%s.ZPD", argv[2]);
    if (write_file(pairs, records, 32 * count) != 0 || write_file(head, header, sizeof header) != 0) return 1;
    int dir = open(".", O_RDONLY | O_DIRECTORY);
    if (dir >= 0) {
        fsync(dir);
        close(dir);
    }
    free(records);
    free(bytes);
    return 0;
}
