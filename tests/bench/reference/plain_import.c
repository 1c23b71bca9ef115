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

/* Unicode of code points 128-255. */
static const unsigned short upper[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00F8, 0x00A3, 0x00D8, 0x20A7, 0x0192,
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00A4,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};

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
    for (int i = 0; i < 128; ++i) page[upper[i]] = (unsigned char)(128 + i);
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
