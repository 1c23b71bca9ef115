/* The reference for the load figure: a plain C loader of a word list. It
   reads the pair file's 32-byte records into a doubly linked list of
   40-byte nodes and the header file into a buffer, as simply as C does it,
   and prints the time of each round in milliseconds.
   Usage: plain_loader NAME.ZPS NAME.ZPD ROUNDS */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

struct node {
    struct node *prev, *next;
    unsigned char pair[40];
};

static double now_ms(void) {
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return (double)ts.tv_sec * 1000.0 + (double)ts.tv_nsec / 1e6;
}

static long load(const char *pairs, const char *header, struct node **first) {
    unsigned char head[64];
    FILE *h = fopen(header, "rb");
    if (h != NULL) {
        if (fread(head, 1, sizeof head, h) == 0) head[0] = 0;
        fclose(h);
    }
    FILE *f = fopen(pairs, "rb");
    if (f == NULL) return -1;
    unsigned char record[32];
    struct node *last = NULL;
    long count = 0;
    *first = NULL;
    while (fread(record, 1, sizeof record, f) == sizeof record) {
        struct node *n = malloc(sizeof *n);
        if (n == NULL) break;
        memset(n->pair, 0, sizeof n->pair);
        memcpy(n->pair, record, 16);
        memcpy(n->pair + 20, record + 16, 16);
        n->prev = last;
        n->next = NULL;
        if (last != NULL) last->next = n;
        else *first = n;
        last = n;
        ++count;
    }
    fclose(f);
    return count;
}

int main(int argc, char **argv) {
    if (argc < 4) return 2;
    const int rounds = atoi(argv[3]);
    for (int r = 0; r < rounds; ++r) {
        struct node *first = NULL;
        const double start = now_ms();
        const long count = load(argv[1], argv[2], &first);
        const double elapsed = now_ms() - start;
        printf("%ld %.3f\n", count, elapsed);
        while (first != NULL) {
            struct node *next = first->next;
            free(first);
            first = next;
        }
    }
    return 0;
}
