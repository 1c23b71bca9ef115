const b = require('./browser');
(async () => {
  const server = await b.serve(process.argv[2]);
  const browser = await b.launch(b.freshProfile());
  const page = await b.openPage(browser, `http://127.0.0.1:${server.address().port}/index.html`);
  await new Promise(r => setTimeout(r, 1500));
  console.log(await b.screenText(page));
  console.log(page.errors);
  await page.screenshot({ path: '/tmp/zepo-page.png' });
  await browser.close(); server.close();
})().catch(e => { console.error(e); process.exit(1); });
