/* The reference for the export figure: a plain C exporter of a word list.
   It reads NAME.ZPS whole and writes each pair as a line of UTF-8 to
   standard output, the Norwegian word, a tab, the foreign word, LF, every
   byte as the glyph the screen shows for it, in one write at the end; the
   same text as `zepo --export NAME` for a list with no word to quote.
   Usage: plain_export NAME */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include "cp865_glyphs.h"


static size_t put_word(const unsigned char *field, unsigned char *out) {
    size_t n = 0;
    unsigned length = field[0] > 15 ? 15 : field[0];
    for (unsigned i = 0; i < length; ++i) {
        unsigned u = glyph[field[1 + i]];
        if (u < 0x80) {
            out[n++] = (unsigned char)u;
        } else if (u < 0x800) {
            out[n++] = (unsigned char)(0xC0 | (u >> 6));
            out[n++] = (unsigned char)(0x80 | (u & 0x3F));
        } else {
            out[n++] = (unsigned char)(0xE0 | (u >> 12));
            out[n++] = (unsigned char)(0x80 | ((u >> 6) & 0x3F));
            out[n++] = (unsigned char)(0x80 | (u & 0x3F));
        }
    }
    return n;
}

int main(int argc, char **argv) {
    if (argc != 2) return 2;
    char path[4096];
    snprintf(path, sizeof path, "%s.ZPS", argv[1]);
    FILE *in = fopen(path, "rb");
    if (in == NULL) return 1;
    fseek(in, 0, SEEK_END);
    long size = ftell(in);
    fseek(in, 0, SEEK_SET);
    unsigned char *records = malloc((size_t)size + 1);
    if (fread(records, 1, (size_t)size, in) != (size_t)size) return 1;
    fclose(in);
    size_t pairs = (size_t)size / 32;
    unsigned char *text = malloc(pairs * (2 * 15 * 3 + 2) + 1);
    size_t n = 0;
    for (size_t k = 0; k < pairs; ++k) {
        n += put_word(records + 32 * k, text + n);
        text[n++] = '\t';
        n += put_word(records + 32 * k + 16, text + n);
        text[n++] = '\n';
    }
    for (size_t done = 0; done < n;) {
        ssize_t w = write(1, text + done, n - done);
        if (w <= 0) return 1;
        done += (size_t)w;
    }
    free(text);
    free(records);
    return 0;
}
